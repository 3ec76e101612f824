/*
 * Keeps the windows in being, feeds them input and sends the composed screen to the backend. The
 * windows list runs from back to front, which decides both drawing and mouse hits, while the last
 * modal window takes the keys. Each turn of run_until presents the screen and handles one event; a
 * modal window runs such a loop nested inside the call that showed it. Changes mark a window
 * dirty, compose repaints the dirty visible ones, and frames leave either at once through present
 * or at a limited pace through present_when_due.
 */
#include "toolkit/engine.h"

#include <algorithm>

#include "host/clock.h"
#include "host/error.h"
#include "host/signals.h"
#include "toolkit/focus.h"
#include "toolkit/geometry.h"
#include "toolkit/paint.h"

namespace zembra::toolkit {
namespace {

// Where no window is: a blue desktop with a light pattern.
constexpr Cell kDesktop{0xB0, 7, 1};

}  // namespace

const Definition& Ui::State::definition(std::string_view name) const {
  for (const auto& d : definitions)
    if (same_name(d->def.name, name)) return *d;
  host::raise(host::Err::kIllegalFunctionCall, std::string(name));
}

WindowPtr Ui::State::find(std::string_view name) const {
  // Message boxes are passed over, so a box cannot be mistaken for a defined window of the same
  // name.
  for (const WindowPtr& w : windows)
    if (!w->box && same_name(w->name, name)) return w;
  return nullptr;
}

WindowPtr Ui::State::obtain(std::string_view name) {
  if (WindowPtr w = find(name)) return w;
  const Definition& d = definition(name);
  WindowPtr w = build_window(d.def, d.bindings);
  ensure_focus(*w);
  // In being before its load runs, so that the load can use its controls.
  windows.push_back(w);
  // The load may unload the window again; the caller then gets a window that is no longer in the
  // list.
  raise_event(w, -1, EventKind::kLoad, {});
  return w;
}

void Ui::State::bring_to_front(const WindowPtr& window) {
  auto it = std::find(windows.begin(), windows.end(), window);
  if (it != windows.end()) windows.erase(it);
  windows.push_back(window);
}

void Ui::State::show(const WindowPtr& window) {
  window->visible = true;
  bring_to_front(window);
  ensure_focus(*window);
  changed(*window);
}

void Ui::State::show_modal(const WindowPtr& window) {
  // A window already on show cannot be turned into a modal one; it has to be hidden first.
  if (window->visible) host::raise(host::Err::kIllegalFunctionCall, window->name);
  window->visible = true;
  window->modal = true;
  bring_to_front(window);
  ensure_focus(*window);
  modal.push_back(window);
  // Done in a destructor so that the modal entry also goes when an exception, such as EndProgram,
  // leaves the loop. Otherwise active() would keep returning this window.
  struct Pop {
    State& state;
    WindowPtr window;
    ~Pop() {
      std::erase(state.modal, window);
      window->modal = false;
    }
  } pop{*this, window};
  changed(*window);
  // Hiding or unloading the window from a handler ends the wait, once that handler has returned.
  run_until([&] { return !window->in_being || !window->visible; });
}

void Ui::State::hide(const WindowPtr& window) {
  window->visible = false;
  window->menu_open = false;
  present();
}

void Ui::State::unload(const WindowPtr& window) {
  window->in_being = false;
  window->visible = false;
  window->menu_open = false;
  std::erase(windows, window);
  // The remembered list press is matched by address, which a later window could reuse, so it is
  // forgotten with the window.
  if (last_list_press.window == window.get()) last_list_press = {};
  if (held.window == window) held = {};
  present();
}

WindowPtr Ui::State::active() const {
  if (!modal.empty()) return modal.back();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->visible) return *it;
  return nullptr;
}

WindowPtr Ui::State::window_at(int col, int row) const {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const Window& w = **it;
    if (w.visible && col >= w.left && col < w.left + w.width && row >= w.top &&
        row < w.top + w.height)
      return *it;
  }
  return nullptr;
}

bool Ui::State::any_visible() const {
  return std::any_of(windows.begin(), windows.end(), [](const WindowPtr& w) { return w->visible; });
}

void Ui::State::raise_event(const WindowPtr& window, int control, EventKind event, EventArgs args) {
  if (!window->bindings) return;
  const std::string_view name = control < 0 ? std::string_view{} : window->controls[control].name;
  for (const Binding& b : *window->bindings) {
    if (b.event == event && same_name(b.control, name)) {
      const WindowPtr keep = window;  // the handler may close it
      b.handler(args);
      // Only the first matching binding runs; a second one for the same control and event would
      // have no effect.
      return;
    }
  }
}

void Ui::State::click(const WindowPtr& window, int control) {
  if (window->box) {
    // In a message box a button's index is the answer code itself, and no handler is involved.
    answer_box(window, window->controls[control].index);
    return;
  }
  raise_event(window, control, EventKind::kClick, {window->controls[control].index, 0});
}

void Ui::State::answer_box(const WindowPtr& box, int code) {
  box->answer = code;
  unload(box);
}

void Ui::State::close_by_operator(const WindowPtr& window) {
  if (window->box) {
    // Closing a box without choosing a button still needs an answer: OK where that is the only
    // kind of reply, otherwise No.
    answer_box(window, *window->box == MessageBoxKind::kOk ? kAnswerOk : kAnswerNo);
  } else {
    unload(window);
  }
}

void Ui::State::run_until(const std::function<bool()>& done) {
  while (!done()) {
    present();
    handle(backend.next_event());
  }
}

void Ui::State::handle(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::kResize:
      // Forced, because the terminal may need drawing again although the cells are the same as
      // before.
      present(true);
      return;
    case InputEvent::Type::kTerminate: {
      const int signal = host::termination_signal();
      // Follows the shell's convention of 128 plus the signal number; with no number known,
      // SIGTERM's 15 gives 143.
      throw EndProgram{128 + (signal != 0 ? signal : 15)};
    }
    case InputEvent::Type::kEndOfInput:
      throw EndProgram{kScriptEnded};
    case InputEvent::Type::kNothing:
      // Even without input the present below runs, which sends a change that pacing had held back.
      break;
    case InputEvent::Type::kKey:
      if (WindowPtr w = active()) handle_key(w, event);
      break;
    case InputEvent::Type::kMouse:
      handle_mouse(event);
      break;
  }
  present();
}

void Ui::State::touch(Window& window, Dirty level) {
  // The level only rises here, so a weaker request cannot cancel a stronger one still waiting to
  // be painted.
  if (level > window.dirty) window.dirty = level;
}

void Ui::State::changed(Window& window, Dirty level) {
  touch(window, level);
  // A hidden window only keeps its mark, and is repainted when compose next finds it visible.
  if (window.visible) present_when_due();
}

void Ui::State::focus_to(Window& window, int position, bool by_keyboard) {
  window.focus = position;
  Control& c = window.controls[position];
  if (c.kind == ControlKind::kTextBox && by_keyboard) {
    c.cursor = static_cast<int>(c.text.size());
    const int width = std::max(1, text_area(c).w);
    if (c.cursor >= c.scroll + width) c.scroll = c.cursor - width + 1;
  }
  touch(window, Dirty::kFull);
}

void Ui::State::compose() {
  screen.cells.fill(kDesktop);
  screen.cursor_col = screen.cursor_row = -1;
  const WindowPtr act = active();
  for (const WindowPtr& w : windows) {
    if (!w->visible) continue;
    const bool is_active = w == act;
    // A window looks different when active, so gaining or losing that state calls for a full
    // repaint.
    if (w->painted_active != is_active) touch(*w, Dirty::kFull);
    if (w->dirty == Dirty::kFull) paint_window(*w, is_active);
    if (w->dirty == Dirty::kTitle) paint_title(*w, is_active);
    // Cuts off the columns beyond the screen's edges: a window 20 wide at left -5 starts copying
    // from its column 5, which lands in screen column 0.
    const int first_col = std::max(0, -w->left);
    const int last_col = std::min(w->width, Screen::kWidth - w->left);
    if (first_col >= last_col) continue;
    for (int r = 0; r < w->height; ++r) {
      const int row = w->top + r;
      if (row < 0 || row >= Screen::kHeight) continue;
      const Cell* from = w->image.data() + r * w->width;
      std::copy(from + first_col, from + last_col, &screen.at(w->left + first_col, row));
    }
  }
  // A modal window that was just hidden remains the active one until its loop ends, hence the
  // second test.
  if (!act || !act->visible) return;
  if (act->menu_open) {
    paint_menu(screen, *act);
    return;
  }
  if (act->focus < 0) return;
  const Control& c = act->controls[act->focus];
  if (c.kind != ControlKind::kTextBox || !usable(*act, act->focus)) return;
  const Rect area = text_area(c);
  // Window, box and scroll offsets combine: left 10, area.x 2, caret 12 and scroll 3 give screen
  // column 21.
  const int col = act->left + area.x + c.cursor - c.scroll;
  const int row = act->top + area.y;
  if (col >= 0 && col < Screen::kWidth && row >= 0 && row < Screen::kHeight) {
    screen.cursor_col = col;
    screen.cursor_row = row;
  }
}

void Ui::State::present(bool force) {
  compose();
  if (!force && presented_any && screen == presented) return;
  send_frame(host::monotonic_ms());
}

void Ui::State::present_when_due() {
  const std::int64_t now = host::monotonic_ms();
  // Returning early loses nothing, since the window stays dirty and the next present composes it.
  // The test comes before compose to spare that work during a burst of changes.
  if (presented_any && now - presented_at_ms < kFrameIntervalMs) return;
  compose();
  if (presented_any && screen == presented) {
    // A change the screen does not show (a list line below the visible ones)
    // waits for the next frame's time too, so that composing keeps the pace.
    presented_at_ms = now;
    return;
  }
  send_frame(now);
}

void Ui::State::send_frame(std::int64_t now_ms) {
  backend.present(screen);
  presented = screen;
  presented_any = true;
  presented_at_ms = now_ms;
}

}  // namespace zembra::toolkit
