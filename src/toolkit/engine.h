#pragma once
// The toolkit's inner state behind Ui: the definitions, the windows in
// being (bottom to top), the modal windows, and the screen last presented.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/live.h"
#include "toolkit/ui.h"

namespace zembra::toolkit {

// Thrown by end_program and by the ends of input; only Ui::run catches it.
struct EndProgram {
  int exit_code;
};

// Changes made inside a handler reach the terminal at most this often (about
// 60 frames a second); the frame presented when the handler ends, before the
// next input is awaited, shows the last state exactly.
inline constexpr std::int64_t kFrameIntervalMs = 17;

struct Definition {
  WindowDef def;
  std::vector<Binding> bindings;
};

using WindowPtr = std::shared_ptr<Window>;

struct Ui::State {
  explicit State(Backend& backend_) : backend(backend_) {}

  Backend& backend;
  std::vector<std::unique_ptr<Definition>> definitions;
  std::vector<WindowPtr> windows;  // in being, bottom to top
  std::vector<WindowPtr> modal;    // modal windows and message boxes, innermost last
  Screen screen;
  Screen presented;
  bool presented_any = false;
  std::int64_t presented_at_ms = 0;  // monotonic clock; also when composed to no change

  // Mouse state between a press and its release.
  struct ListPress {
    const Window* window = nullptr;
    int control = -1;
    int item = -1;
    std::int64_t time_ms = 0;
  } last_list_press;
  struct Held {
    WindowPtr window;
    int control = -1;         // command button pressed, awaiting its release
    bool menu_close = false;  // "Close" of a control menu pressed
    bool dragging = false;    // title line pressed: moving the window
    int col = 0, row = 0;
  } held;

  // Lifecycle.
  const Definition& definition(std::string_view name) const;
  WindowPtr find(std::string_view name) const;  // in being, or null
  WindowPtr obtain(std::string_view name);      // creates and loads when needed
  void show(const WindowPtr& window);
  void show_modal(const WindowPtr& window);
  void hide(const WindowPtr& window);
  void unload(const WindowPtr& window);
  void bring_to_front(const WindowPtr& window);
  WindowPtr active() const;  // the window that reacts to input
  WindowPtr window_at(int col, int row) const;
  bool any_visible() const;

  // A control addressed by a handler: misuse is a run-time error.
  struct Target {
    WindowPtr window;
    int position;
    Control& control() const { return window->controls[position]; }
  };
  Target resolve(std::string_view window, std::string_view name, int index);
  // Touch, then present if seen, at the terminal's pace.
  void changed(Window& window, Dirty level = Dirty::kFull);
  void focus_to(Window& window, int position, bool by_keyboard);

  // Events.
  void raise_event(const WindowPtr& window, int control, EventKind event, EventArgs args);
  void click(const WindowPtr& window, int control);
  void run_until(const std::function<bool()>& done);
  void handle(const InputEvent& event);
  void handle_key(const WindowPtr& window, const InputEvent& event);
  void handle_control_key(const WindowPtr& window, const InputEvent& event);
  void handle_mouse(const InputEvent& event);
  void press_control(const WindowPtr& window, int control, int col, int row);
  void press_access_key(const WindowPtr& window, std::uint8_t key);
  void answer_box(const WindowPtr& box, int code);
  void close_by_operator(const WindowPtr& window);
  int message_box(std::string_view message, MessageBoxKind kind, std::string_view title,
                  bool keys_help = false);
  void show_keys_help(const WindowPtr& window);

  // Drawing.
  void touch(Window& window, Dirty level);
  void compose();
  void present(bool force = false);  // now, when the screen changed (or forced)
  void present_when_due();           // only once a frame's time has passed since the last
  void send_frame(std::int64_t now_ms);
};

}  // namespace zembra::toolkit
