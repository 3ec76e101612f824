#pragma once
// Live windows and controls: what a definition becomes while the window is in
// being. Every value here starts as its design value and is changed by the
// handlers and by the operator.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/definition.h"
#include "toolkit/screen.h"
#include "toolkit/ui.h"

namespace zembra::toolkit {

struct Control {
  ControlKind kind = ControlKind::kLabel;
  std::string name;
  int index = kNoIndex;
  int container = -1;  // position of the holding frame in Window::controls, -1: the window
  std::string text;    // caption, or a text box's contents
  int left = 0, top = 0, width = 0, height = 0;
  int x = 0, y = 0;  // top-left cell inside the window's own image
  int tab = 0;
  int fore = 0, back = 7;
  bool enabled = true;
  bool visible = true;
  bool tab_stop = true;
  bool default_button = false;
  Align align = Align::kLeft;
  bool selected = false;
  bool framed = false;
  bool mnemonic = true;  // "&" marks an access key (not in message texts)
  // Text box.
  int cursor = 0;
  int scroll = 0;
  // List box.
  std::vector<std::string> items;
  int list_index = -1;
  int top_item = 0;
};

enum class Dirty { kNone, kTitle, kFull };

struct Window {
  std::string name;  // empty for a message box
  std::string caption;
  int left = 0, top = 0, width = 0, height = 0;
  int fore = 0, back = 7;
  std::vector<Control> controls;
  std::vector<int> tab_order;  // positions in controls, by tab index
  const std::vector<Binding>* bindings = nullptr;
  int focus = -1;  // position in controls, -1 for none
  bool in_being = true;
  bool visible = false;
  bool modal = false;
  bool menu_open = false;
  bool min_max_buttons = true;
  std::optional<MessageBoxKind> box;
  int answer = 0;          // message box: the code once answered
  bool keys_help = false;  // the box F1 shows
  // A message box with more lines than the screen holds shows a page of
  // them at a time: every line, and the first one shown.
  std::vector<std::string> message;
  int message_top = 0;
  // The window drawn in its own coordinates; re-painted only when dirty.
  std::vector<Cell> image;
  Dirty dirty = Dirty::kFull;
  bool painted_active = false;
};

// A fresh live window with the definition's design values.
std::shared_ptr<Window> build_window(const WindowDef& def, const std::vector<Binding>& bindings);
// Computes the image positions and the tab order once the controls are set.
void place_controls(Window& window);

// Effective state: a control inside a hidden or disabled frame is too.
bool shown(const Window& window, int position);
bool usable(const Window& window, int position);

// Whether the program handles the event of the control at position.
bool has_binding(const Window& window, int position, EventKind event);

bool same_name(std::string_view a, std::string_view b);
// "Window.Control" or "Window.Control(3)", for run-time error messages.
std::string where_of(const Window& window, const Control& control);

}  // namespace zembra::toolkit
