#pragma once
// Window definitions as static data: the window's own settings, every control
// with its design values, and the names in control-number order. A live
// window is built from its definition each time it comes into being.
#include <functional>
#include <span>
#include <string_view>

namespace zembra::toolkit {

enum class ControlKind { kLabel, kTextBox, kCommandButton, kFrame, kListBox, kOptionButton };
enum class Align { kLeft, kCenter };

inline constexpr int kNoIndex = -1;
inline constexpr int kDefaultColor = -1;  // the toolkit chooses (button text)

struct ControlDef {
  std::string_view name;
  ControlKind kind = ControlKind::kLabel;
  int index = kNoIndex;                          // element of a control array, or kNoIndex
  std::string_view container = {};               // empty: the window itself
  int container_index = kNoIndex;                // element of the container array
  std::string_view text = {};                    // caption, or a text box's text
  int left = 0, top = 0, width = 0, height = 0;  // cells, inside the container
  int tab = 0;
  int fore = 0, back = 7;
  bool enabled = true;
  bool visible = true;
  bool tab_stop = true;
  bool default_button = false;
  Align align = Align::kLeft;
  bool selected = false;  // option buttons
  bool framed = false;    // text boxes
};

struct WindowDef {
  std::string_view name;
  std::string_view caption;
  int left = 0, top = 0, width = 0, height = 0;
  int fore = 0, back = 7;
  std::span<const ControlDef> controls;
};

enum class EventKind { kLoad, kClick, kDoubleClick, kKeyPress };

struct EventArgs {
  int index = kNoIndex;  // the element of a control array that raised it
  int key = 0;           // key press: the character code (13 for Enter)
};

using Handler = std::function<void(const EventArgs&)>;

struct Binding {
  std::string_view control;  // empty: the window itself (load)
  EventKind event;
  Handler handler;
};

}  // namespace zembra::toolkit
