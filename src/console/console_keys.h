#pragma once
// Turns the console's input records into the toolkit's events.
#include <windows.h>

#include <optional>

#include "toolkit/input.h"

namespace zembra::toolkit::console_ui {

// A key going down (repeats come as separate calls); nullopt for a key the
// program has no use for, or a character with no CP437 byte (refused).
std::optional<InputEvent> key_event(const KEY_EVENT_RECORD& key);

// What the mouse did, given whether the left button was down before; the
// left button's state after it is put back in left_down.
std::optional<InputEvent> mouse_event(const MOUSE_EVENT_RECORD& mouse, bool& left_down);

// The cell a DOS colour pair is drawn with: the console's attribute bits are
// the DOS ones (blue 1, green 2, red 4, bright 8; the back colour above).
WORD attribute_of(int fore, int back);

}  // namespace zembra::toolkit::console_ui
