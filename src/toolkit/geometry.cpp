/*
 * Works out the cells that window parts occupy, purely from the sizes and positions stored in the
 * window and its controls.
 */
#include "toolkit/geometry.h"

namespace zembra::toolkit {

Rect text_area(const Control& c) {
  if (!c.framed) return Rect{c.x, c.y, c.width, 1};
  // A framed box at y = 5 with height 3 shows its text on row 6; below height 3 the text stays on
  // the top row.
  const int row = c.height >= 3 ? c.y + c.height / 2 : c.y;
  return Rect{c.x + 1, row, c.width - 2, 1};
}

Rect list_rows(const Control& c) {
  return Rect{c.x + 1, c.y + 1, c.width - 2, c.height - 2};
}

bool list_needs_scroll_bar(const Control& c) {
  // At height 10 there are 8 rows, so the ninth item brings the bar.
  return static_cast<int>(c.items.size()) > list_rows(c).h;
}

int list_scroll_bar_col(const Control& c) {
  return c.x + c.width - 1;
}

Rect container_interior(const Window& window, int container) {
  if (container < 0) return Rect{1, 1, window.width - 2, window.height - 2};
  const Control& frame = window.controls[container];
  const Rect inner{frame.x + 1, frame.y + 1, frame.width - 2, frame.height - 2};
  // Nested frames clip each other up to the window, so the container chain must end in a negative
  // number.
  return intersect(inner, container_interior(window, frame.container));
}

int minimize_box_left(const Window& window) {
  return window.min_max_buttons ? window.width - 7 : -1;
}

Rect menu_rect(const Window& window) {
  return Rect{window.left, window.top + 1, 9, 3};
}

}  // namespace zembra::toolkit
