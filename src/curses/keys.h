#pragma once
// Turns what curses reads from the keyboard into the toolkit's key events.
#include <optional>

#include "toolkit/input.h"

namespace zembra::toolkit::curses_ui {

// xterm-style terminfo numbers the modified function keys on: F13-F24 with
// Shift, F25-F36 with Ctrl, F49-F60 with Alt.
inline constexpr int kCtrlF4Number = 28;
inline constexpr int kAltF4Number = 52;

// A curses key code (KEY_...), other than a resize or a mouse report; nullopt
// for keys the program has no use for. alt: an Esc came first.
std::optional<InputEvent> key_event(int code, bool alt);

// A character; nullopt for a control character the program has no use for
// and for a character that has no CP437 byte (which the caller refuses).
std::optional<InputEvent> char_event(char32_t ch, bool alt);

}  // namespace zembra::toolkit::curses_ui
