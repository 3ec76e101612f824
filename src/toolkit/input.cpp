// The operator's keys and mouse, as users of DOS window programs expect them.
#include <algorithm>
#include <utility>

#include "host/clock.h"
#include "host/text.h"
#include "toolkit/control_keys.h"
#include "toolkit/engine.h"
#include "toolkit/focus.h"
#include "toolkit/geometry.h"
#include "toolkit/message_scroll.h"

namespace zembra::toolkit {
namespace {

// The limit is inclusive: presses at 1000 and 1500 ms make a double-click, at 1000 and 1501 ms
// they do not.
constexpr std::int64_t kDoubleClickMs = 500;
constexpr int kWheelLines = 3;

bool is_space(const InputEvent& e) {
  return e.key == Key::kSpace || (e.key == Key::kChar && e.ch == ' ');
}

// The character a key press event reports; 0 for keys that are no character.
int character_of(const InputEvent& e) {
  switch (e.key) {
    case Key::kChar:
      return e.ch;
    case Key::kSpace:
      return ' ';
    case Key::kEnter:
      return 13;
    case Key::kBackspace:
      return 8;
    case Key::kEscape:
      return 27;
    default:
      return 0;
  }
}

// The control under a cell of the window, what is drawn last first.
int control_at(const Window& w, int col, int row) {
  const int n = static_cast<int>(w.controls.size());
  // Frames are looked at only in the second pass; otherwise a frame could be found instead of the
  // control lying inside it.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = n - 1; i >= 0; --i) {
      const Control& c = w.controls[i];
      if ((c.kind == ControlKind::kFrame) != (pass == 1) || !shown(w, i)) continue;
      // The cell must also lie in the container's interior, so a part of a control clipped away by
      // its frame cannot be hit.
      if (area_of(c).contains(col, row) && container_interior(w, c.container).contains(col, row))
        return i;
    }
  }
  return -1;
}

}  // namespace

void Ui::State::press_access_key(const WindowPtr& window, std::uint8_t key) {
  const int owner = access_key_owner(*window, key);
  // A key that no usable button carries does nothing and leaves the focus where it was.
  if (owner < 0) return;
  focus_to(*window, owner, true);
  if (window->controls[owner].kind == ControlKind::kOptionButton) {
    select_option(*window, owner);
  } else {
    // Show the moved focus before the click, whose handler may run for a while.
    present();
    click(window, owner);
  }
}

void Ui::State::handle_key(const WindowPtr& window, const InputEvent& event) {
  // While the control menu is open it swallows every key: Enter or C chooses Close, Escape or
  // Alt+Space only shuts the menu, and others have no effect.
  if (window->menu_open) {
    const bool choose =
        event.key == Key::kEnter || (event.key == Key::kChar && host::upper_cp437(event.ch) == 'C');
    // The menu is shut before close_by_operator runs, so a window that stays in being is not left
    // with its menu open.
    if (choose || event.key == Key::kEscape || (event.alt && is_space(event)))
      window->menu_open = false;
    if (choose) close_by_operator(window);
    return;
  }
  if (event.key == Key::kF1 && !event.alt && !event.ctrl) {
    show_keys_help(window);
    return;
  }
  if (event.key == Key::kF4 && (event.ctrl || event.alt)) {
    close_by_operator(window);
    return;
  }
  // This must come before the Alt+letter test, since Space can arrive as the character ' ' and
  // would then be looked up as an access key.
  if (event.alt && is_space(event)) {
    window->menu_open = true;
    return;
  }
  if (event.alt && event.key == Key::kChar) {
    press_access_key(window, event.ch);
    return;
  }
  // Other Alt and Ctrl combinations stop here, so they reach neither a key press handler nor the
  // focused control.
  if (event.alt || event.ctrl) return;
  handle_control_key(window, event);
}

void Ui::State::handle_control_key(const WindowPtr& window, const InputEvent& event) {
  Window& w = *window;
  const int focus = w.focus;
  // A bound key press runs before the control sees the key.
  if (focus >= 0 && character_of(event) != 0 && has_binding(w, focus, EventKind::kKeyPress)) {
    raise_event(window, focus, EventKind::kKeyPress,
                {w.controls[focus].index, character_of(event)});
    // The handler may have unloaded the window; then the key has nothing left to act on.
    if (!w.in_being) return;
  }
  // A message box that scrolls gets the key ahead of the switch, because Up and Down would
  // otherwise move the focus between its buttons.
  if (message_key(w, event)) {
    touch(w, Dirty::kFull);
    return;
  }
  switch (event.key) {
    case Key::kTab:
    case Key::kBackTab: {
      const int next = tab_neighbour(w, w.focus, event.key == Key::kTab ? 1 : -1);
      if (next >= 0) focus_to(w, next, true);
      return;
    }
    case Key::kEscape:
      // `box` is empty for an ordinary window and then equals no kind, so Escape answers only an
      // OK box and is otherwise dropped here.
      if (w.box == MessageBoxKind::kOk) answer_box(window, kAnswerOk);
      return;
    case Key::kEnter: {
      // In a list Enter does not fall through to the default button; a key press handler, if
      // bound, has already had it above.
      if (focus >= 0 && w.controls[focus].kind == ControlKind::kListBox) return;
      const int target = enter_target(w);
      if (target >= 0) click(window, target);
      return;
    }
    default:
      break;
  }
  if (focus < 0) return;
  Control& c = w.controls[focus];
  const bool arrow_back = event.key == Key::kLeft || event.key == Key::kUp;
  const bool arrow_on = event.key == Key::kRight || event.key == Key::kDown;
  switch (c.kind) {
    case ControlKind::kCommandButton:
      if (is_space(event)) {
        click(window, focus);
      } else if (arrow_back || arrow_on) {
        // Arrows follow the same tab order as Tab, so they can leave the buttons for another kind
        // of control.
        const int next = tab_neighbour(w, focus, arrow_on ? 1 : -1);
        if (next >= 0) focus_to(w, next, true);
      } else if (event.key == Key::kChar) {
        press_access_key(window, event.ch);
      }
      return;
    case ControlKind::kOptionButton:
      if (is_space(event)) {
        select_option(w, focus);
        touch(w, Dirty::kFull);
      } else if (arrow_back || arrow_on) {
        // Arrows select the option they move to, while Tab moves the focus without changing the
        // selection.
        const int next = option_neighbour(w, focus, arrow_on ? 1 : -1);
        select_option(w, next);
        focus_to(w, next, true);
      } else if (event.key == Key::kChar) {
        press_access_key(window, event.ch);
      }
      return;
    case ControlKind::kTextBox: {
      InputEvent typed = event;
      // The text box is given Space as an ordinary character whichever of its two forms arrived.
      if (event.key == Key::kSpace) typed = InputEvent{.key = Key::kChar, .ch = ' '};
      if (text_box_key(c, typed)) touch(w, Dirty::kFull);
      return;
    }
    case ControlKind::kListBox:
      if (list_key(c, event)) touch(w, Dirty::kFull);
      return;
    default:
      return;
  }
}

void Ui::State::handle_mouse(const InputEvent& event) {
  WindowPtr act = active();
  const int col = event.col, row = event.row;
  if (event.mouse == MouseAction::kPress) {
    // A new press drops whatever an earlier one left held, in case its release never arrived.
    held = {};
    // With the menu open, a press on Close only arms it until the release. A press anywhere else
    // shuts the menu and is used up, so it does not also reach what lies under the mouse.
    if (act && act->menu_open) {
      if (menu_rect(*act).contains(col, row) && row == menu_close_row(*act))
        held = Held{.window = act, .menu_close = true};
      else
        act->menu_open = false;
      return;
    }
    WindowPtr hit = window_at(col, row);
    if (!hit) return;
    if (hit != act) {
      if (!modal.empty()) {
        backend.bell();  // beneath a modal window nothing reacts
        return;
      }
      // The press goes on after raising the window, so one click both brings a window forward and
      // works on the control under it.
      bring_to_front(hit);
    }
    // Control and title box positions are in window cells, so the window's corner is taken off
    // first: screen column 25 in a window at left 20 is column 5.
    const int local_col = col - hit->left, local_row = row - hit->top;
    if (local_row == 0) {
      // For a window 40 wide min_left is 33, and columns 33 to 38 start no drag. Columns 1 to 3
      // open the control menu, and the rest of the title line begins a move.
      const int min_left = minimize_box_left(*hit);
      if (local_col >= kMenuBoxLeft && local_col < kMenuBoxLeft + kMenuBoxWidth) {
        hit->menu_open = true;
      } else if (min_left < 0 || local_col < min_left || local_col >= min_left + 6) {
        held = Held{.window = hit, .dragging = true, .col = col, .row = row};
      }
      return;
    }
    const int control = control_at(*hit, local_col, local_row);
    if (control >= 0 && usable(*hit, control)) press_control(hit, control, local_col, local_row);
    return;
  }
  if (event.mouse == MouseAction::kRelease) {
    // `held` is emptied before anything is acted on, so handlers started from here do not find
    // this press still pending.
    const Held h = std::exchange(held, Held{});
    // The window may have been unloaded since the press; the shared pointer in `held` keeps the
    // object there to be asked.
    if (!h.window || !h.window->in_being) return;
    Window& w = *h.window;
    // The menu goes away on release in either case, but the window closes only if the mouse is
    // still on the Close line.
    if (h.menu_close) {
      w.menu_open = false;
      if (menu_rect(w).contains(col, row) && row == menu_close_row(w)) close_by_operator(h.window);
    } else if (h.dragging) {
      // The title line stays on the screen, so the window can be taken back.
      w.left = std::clamp(w.left + col - h.col, 4 - w.width, Screen::kWidth - 4);
      // The move is made once, at the release, by the distance from the press: pressed at row 3
      // and released at row 8, the window goes down 5 rows.
      w.top = std::clamp(w.top + row - h.row, 0, Screen::kHeight - 1);
    } else if (h.control >= 0 && control_at(w, col - w.left, row - w.top) == h.control &&
               usable(w, h.control)) {
      // A button clicks only when the release is over the same control and it is still usable, so
      // sliding off before letting go cancels the press.
      click(h.window, h.control);
    }
    return;
  }
  // The wheel scrolls the list under the mouse in the active window, or the
  // text of a message box too tall for the screen.
  WindowPtr hit = window_at(col, row);
  if (!hit || hit != act) return;
  const int wheel = event.mouse == MouseAction::kWheelUp ? -kWheelLines : kWheelLines;
  // In a scrolling message box the wheel works wherever the mouse is over the box, ahead of the
  // search for a list.
  if (scrolls(*hit)) {
    scroll_message(*hit, wheel);
    touch(*hit, Dirty::kFull);
    return;
  }
  const int control = control_at(*hit, col - hit->left, row - hit->top);
  if (control < 0 || hit->controls[control].kind != ControlKind::kListBox) return;
  scroll_list(hit->controls[control], wheel);
  touch(*hit, Dirty::kFull);
}

// Expects a usable control and a cell in window coordinates. A command button is only armed here
// and clicks in handle_mouse at the release; the other kinds react to the press at once.
void Ui::State::press_control(const WindowPtr& window, int control, int col, int row) {
  Window& w = *window;
  Control& c = w.controls[control];
  switch (c.kind) {
    case ControlKind::kCommandButton:
      focus_to(w, control, false);
      held = Held{.window = window, .control = control};
      return;
    case ControlKind::kOptionButton:
      select_option(w, control);
      focus_to(w, control, false);
      return;
    case ControlKind::kTextBox: {
      focus_to(w, control, false);
      const Rect area = text_area(c);
      // Only a press on the text row moves the cursor: with scroll 5 and the area at column 3,
      // column 7 gives 5 + 7 - 3 = 9, limited to the end of the text.
      if (row == area.y)
        c.cursor = std::clamp(c.scroll + col - area.x, 0, static_cast<int>(c.text.size()));
      keep_caret_visible(c);
      return;
    }
    case ControlKind::kListBox:
      break;
    default:
      return;
  }
  focus_to(w, control, false);
  const Rect rows = list_rows(c);
  if (list_needs_scroll_bar(c) && col == list_scroll_bar_col(c) && row >= rows.y &&
      row < rows.y + rows.h) {
    // The bar's end rows scroll one line and the rows between scroll a page. With rows 2 to 9,
    // rows 3 to 5 go back 8 lines and rows 6 to 8 go on 8.
    if (row == rows.y) {
      scroll_list(c, -1);
    } else if (row == rows.y + rows.h - 1) {
      scroll_list(c, 1);
    } else {
      scroll_list(c, row < rows.y + rows.h / 2 ? -rows.h : rows.h);
    }
    return;
  }
  if (!rows.contains(col, row)) return;
  const int item = c.top_item + row - rows.y;
  // The rows below the last item are empty, and a press there keeps the current selection.
  if (item >= static_cast<int>(c.items.size())) return;
  c.list_index = item;
  const std::int64_t now = host::monotonic_ms();
  const ListPress& last = last_list_press;
  // Both presses must hit the same item of the same list, so a list scrolled in between does not
  // turn two different items into a double-click.
  if (last.window == &w && last.control == control && last.item == item &&
      now - last.time_ms <= kDoubleClickMs) {
    // Forgetting the press makes a third quick one start a new pair instead of a second
    // double-click.
    last_list_press = {};
    // The newly selected line is shown before the handler runs.
    present();
    raise_event(window, control, EventKind::kDoubleClick, {c.index, 0});
  } else {
    last_list_press = ListPress{&w, control, item, now};
  }
}

}  // namespace zembra::toolkit
