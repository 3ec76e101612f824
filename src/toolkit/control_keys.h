#pragma once
// What the controls do by themselves with the keys the operator types:
// editing a text box, moving through a list, stepping through an option group.
#include "toolkit/input.h"
#include "toolkit/live.h"

namespace zembra::toolkit {

// Each returns true when the key changed the control.
bool text_box_key(Control& text_box, const InputEvent& event);
bool list_key(Control& list, const InputEvent& event);
// Keeps the caret of a text box, and the selection of a list, in view.
void keep_caret_visible(Control& text_box);
void keep_selection_visible(Control& list);
// Scrolls a list's view by whole lines, keeping it inside the items.
void scroll_list(Control& list, int lines);
// The option button an arrow key moves to in the group of `position`.
int option_neighbour(const Window& window, int position, int step);

}  // namespace zembra::toolkit
