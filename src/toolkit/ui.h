#pragma once
// The live windows and the one event loop. Handlers reach windows and
// controls by name (without regard to case) and index through WindowRef and
// ControlRef; using a control of a window not in being creates the window and
// runs its load without showing it. Misuse is a run-time error.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/definition.h"

namespace zembra::toolkit {

enum class MessageBoxKind { kOk, kYesNo };
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// Returned by Ui::run when a scripted backend ran out of events.
inline constexpr int kScriptEnded = -1;

class Ui;

class ControlRef {
 public:
  std::string text() const;  // text box: contents; list box: selected line or ""
  void set_text(std::string_view text);
  std::string caption() const;
  void set_caption(std::string_view caption);
  bool selected() const;             // option button
  void set_selected(bool selected);  // true deselects the rest of its frame
  void set_fore_color(int color);
  bool enabled() const;
  void set_enabled(bool enabled);
  void set_focus();
  // List box.
  void add_item(std::string_view line);
  void clear_items();  // all at once; no line selected after
  int item_count() const;
  std::string item(int position) const;
  int list_index() const;  // selected position, -1 when none
  void set_list_index(int position);

 private:
  friend class WindowRef;
  ControlRef(Ui* ui, std::string window, std::string name, int index)
      : ui_(ui), window_(std::move(window)), name_(std::move(name)), index_(index) {}
  Ui* ui_;
  std::string window_;
  std::string name_;
  int index_;
};

class WindowRef {
 public:
  void show();        // creates if needed, shows, activates; returns at once
  void show_modal();  // returns when the window is hidden or closed
  void hide();
  void close();  // unload: the next use creates it afresh with design values
  void set_caption(std::string_view caption);  // presented at once
  std::string caption() const;
  bool in_being() const;
  bool visible() const;
  ControlRef control(std::string_view name) const;             // a single control
  ControlRef control(std::string_view name, int index) const;  // an array element
  // The control holding the focus, as "Name" or "Name(3)"; empty for none or
  // when the window is not in being.
  std::string focused_control() const;

 private:
  friend class Ui;
  WindowRef(Ui* ui, std::string name) : ui_(ui), name_(std::move(name)) {}
  Ui* ui_;
  std::string name_;
};

class Ui {
 public:
  explicit Ui(Backend& backend);
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  void define(const WindowDef& definition, std::vector<Binding> bindings);
  WindowRef window(std::string_view name);

  // Modal; lines split at CR, LF or CR LF; returns kAnswerOk, kAnswerYes or
  // kAnswerNo.
  int message_box(std::string_view message, MessageBoxKind kind, std::string_view title = {});

  // Creates the start-up window, running its load (which may show other
  // windows modally first), shows it if it is still in being and runs the
  // event loop until no window is visible or end_program is called. Returns
  // the exit code (0 when the last window went, kScriptEnded when a script
  // ran out, 128 + n after termination signal n, as after SIGHUP when the
  // terminal's input ends; host/signals.h).
  int run(std::string_view startup_window);
  // Ends the run from inside any handler or nested loop.
  [[noreturn]] void end_program(int exit_code);

  const Screen& screen() const;
  void bell();
  // Paints every window afresh and presents the screen even when unchanged
  // (after a resize the terminal may have lost what it showed).
  void repaint();

  struct State;  // the live windows; defined in the implementation

 private:
  friend class WindowRef;
  friend class ControlRef;
  Backend& backend_;
  std::unique_ptr<State> state_;
};

}  // namespace zembra::toolkit
