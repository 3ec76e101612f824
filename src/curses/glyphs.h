#pragma once
// What the terminal is sent for a cell's CP437 byte, in each output form.
#include <cstdint>

namespace zembra::toolkit {

enum class OutputForm {
  kAuto,   // UTF-8 in a UTF-8 locale, ASCII in any other
  kUtf8,   // each byte as the Unicode character of its CP437 glyph
  kCp437,  // each byte as itself, for terminals that take CP437 (BBS terminals)
  kAscii,  // plain ASCII look-alikes, for terminals that have neither
};

}  // namespace zembra::toolkit

namespace zembra::toolkit::curses_ui {

// The character to draw for a cell byte; never a control character. In the
// CP437 form a value of 128 or more stands for that byte itself. The glyphs
// of the control bytes (0-31, 127) are drawn as ASCII look-alikes outside
// the UTF-8 form: a BBS terminal takes those bytes as controls.
char32_t glyph(std::uint8_t byte, OutputForm form);

// The ASCII look-alike of a byte's glyph: lines as + - | =, shades and
// blocks as #, accented letters as their letter, ? when nothing is close.
char ascii_look_alike(std::uint8_t byte);

}  // namespace zembra::toolkit::curses_ui
