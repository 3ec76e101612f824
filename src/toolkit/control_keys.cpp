/*
 * Applies keys to text boxes, lists and option groups by changing the control's own fields. Text
 * and selection changes end by adjusting the scroll position, so the caret or the selected line
 * stays in view. Nothing is painted or marked for painting here; that is left to the caller.
 */
#include "toolkit/control_keys.h"

#include <algorithm>

#include "toolkit/geometry.h"

namespace zembra::toolkit {

void keep_caret_visible(Control& c) {
  const int width = std::max(1, text_area(c).w);
  if (c.cursor < c.scroll) c.scroll = c.cursor;
  // Scrolls just far enough to put the caret in the last column: caret 12 in a width of 10 gives
  // scroll 3, showing columns 3 to 12.
  if (c.cursor >= c.scroll + width) c.scroll = c.cursor - width + 1;
  c.scroll = std::max(0, c.scroll);
}

bool text_box_key(Control& c, const InputEvent& event) {
  const int length = static_cast<int>(c.text.size());
  // The insert and erase calls below need a caret within the text; length itself is allowed and
  // means behind the last character.
  c.cursor = std::clamp(c.cursor, 0, length);
  switch (event.key) {
    case Key::kChar:
      c.text.insert(c.text.begin() + c.cursor, static_cast<char>(event.ch));
      ++c.cursor;
      break;
    case Key::kBackspace:
      if (c.cursor == 0) return false;
      c.text.erase(--c.cursor, 1);
      break;
    case Key::kDelete:
      if (c.cursor == length) return false;
      c.text.erase(c.cursor, 1);
      break;
    case Key::kLeft:
      c.cursor = std::max(0, c.cursor - 1);
      break;
    case Key::kRight:
      c.cursor = std::min(length, c.cursor + 1);
      break;
    case Key::kHome:
      c.cursor = 0;
      break;
    case Key::kEnd:
      c.cursor = length;
      break;
    default:
      return false;
  }
  keep_caret_visible(c);
  return true;
}

void keep_selection_visible(Control& c) {
  const int rows = std::max(1, list_rows(c).h);
  if (c.list_index >= 0) {
    if (c.list_index < c.top_item) c.top_item = c.list_index;
    if (c.list_index >= c.top_item + rows) c.top_item = c.list_index - rows + 1;
  }
  // Scrolling by 0 lines moves nothing but clamps top_item, which matters when the list has become
  // shorter.
  scroll_list(c, 0);
}

void scroll_list(Control& c, int lines) {
  const int rows = std::max(1, list_rows(c).h);
  const int max_top = std::max(0, static_cast<int>(c.items.size()) - rows);
  c.top_item = std::clamp(c.top_item + lines, 0, max_top);
}

bool list_key(Control& c, const InputEvent& event) {
  const int count = static_cast<int>(c.items.size());
  if (count == 0) return false;
  const int rows = std::max(1, list_rows(c).h);
  const int at = c.list_index;
  int to = at;
  switch (event.key) {
    case Key::kUp:
      to = at < 0 ? 0 : at - 1;
      break;
    case Key::kDown:
      to = at + 1;
      break;
    case Key::kPageUp:
      to = at - rows;
      break;
    case Key::kPageDown:
      to = at < 0 ? rows - 1 : at + rows;
      break;
    case Key::kHome:
      to = 0;
      break;
    case Key::kEnd:
      to = count - 1;
      break;
    default:
      return false;
  }
  c.list_index = std::clamp(to, 0, count - 1);
  keep_selection_visible(c);
  return true;
}

int option_neighbour(const Window& window, int position, int step) {
  std::vector<int> group;
  for (int i = 0; i < static_cast<int>(window.controls.size()); ++i) {
    const Control& c = window.controls[i];
    if (c.kind == ControlKind::kOptionButton &&
        c.container == window.controls[position].container && usable(window, i))
      group.push_back(i);
  }
  const auto it = std::find(group.begin(), group.end(), position);
  // A button that is disabled or hidden is not in its own group, and then no move is made.
  if (it == group.end()) return position;
  const int n = static_cast<int>(group.size());
  const int at = static_cast<int>(it - group.begin());
  // The second modulo makes negative steps wrap: from 0 by -1 in a group of 3, -1 + 3 gives 2, the
  // last button.
  return group[((at + step) % n + n) % n];
}

}  // namespace zembra::toolkit
