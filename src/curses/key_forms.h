#pragma once
// Teaches curses the forms in which common terminals send the keys the
// program uses, beside the ones terminfo names for the terminal in use:
// PuTTY, the Linux console and BBS terminals often send the other form of a
// cursor key, or the VT220 form of Home and End, whatever TERM says.
#include <span>
#include <string_view>

namespace zembra::toolkit::curses_ui {

struct KeyForm {
  std::string_view sequence;
  int code;  // the curses key code it stands for
};

// Every form taught, cursor keys in both their normal and application form.
std::span<const KeyForm> common_key_forms();

// Defines each form that the terminal's own description leaves unbound and
// that does not clash with one of its keys. Needs a current curses screen.
void define_common_key_forms();

}  // namespace zembra::toolkit::curses_ui
