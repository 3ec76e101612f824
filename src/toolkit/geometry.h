#pragma once
// Where the parts of windows and controls lie, in a window's own cells:
// shared by the painter and the mouse so that both agree.
#include "toolkit/canvas.h"
#include "toolkit/live.h"

namespace zembra::toolkit {

inline Rect area_of(const Control& c) {
  return Rect{c.x, c.y, c.width, c.height};
}

// The one row of a text box that shows its text.
Rect text_area(const Control& text_box);
// A list box: the rows that show items, and the scroll bar column.
Rect list_rows(const Control& list);
bool list_needs_scroll_bar(const Control& list);
int list_scroll_bar_col(const Control& list);

// The interior a frame's controls are clipped to; the window interior for -1.
Rect container_interior(const Window& window, int container);

// The title line's boxes, as columns of row 0.
inline constexpr int kMenuBoxLeft = 1;
inline constexpr int kMenuBoxWidth = 3;
int minimize_box_left(const Window& window);  // -1 when the window has none

// The control menu, in screen cells, and its one line, "Close".
Rect menu_rect(const Window& window);
inline int menu_close_row(const Window& window) {
  return window.top + 2;
}

}  // namespace zembra::toolkit
