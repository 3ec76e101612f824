#pragma once
// Which control holds the keyboard focus, and where Tab, Enter and access
// keys take it.
#include <cstdint>

#include "toolkit/live.h"

namespace zembra::toolkit {

// Text boxes, command buttons, list boxes and option buttons can hold the
// focus when they and their frames are visible and enabled.
bool can_focus(const Window& window, int position);
// Tab also skips controls without a tab stop.
bool tab_reachable(const Window& window, int position);
// The next (step 1) or previous (step -1) control by tab index, wrapping;
// -1 when none can take the focus.
int tab_neighbour(const Window& window, int from, int step);
// Gives the focus to the first control in tab order unless one holds it.
void ensure_focus(Window& window);
// The button Enter presses: the focused command button, else the window's
// default button; -1 for none.
int enter_target(const Window& window);
// The command or option button whose caption carries the key, -1 for none.
int access_key_owner(const Window& window, std::uint8_t key);
// Selects the option button and deselects the others in its container.
void select_option(Window& window, int position);

}  // namespace zembra::toolkit
