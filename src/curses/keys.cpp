/*
 * Maps a curses key code or a typed character to one InputEvent, both going through a helper that
 * fills in the key and its modifiers. Key codes are looked up in a table once two modified
 * function keys have been tried. Characters pass a switch for the editing keys, and the rest are
 * converted to a CP437 byte.
 */
#include "curses/keys.h"

#include <utility>

#include "curses/wide_curses.h"
#include "host/text.h"

namespace zembra::toolkit::curses_ui {
namespace {

InputEvent key(Key k, bool alt, bool ctrl = false) {
  InputEvent event;
  event.key = k;
  event.alt = alt;
  event.ctrl = ctrl;
  return event;
}

constexpr std::pair<int, Key> kKeys[] = {
    {KEY_BTAB, Key::kBackTab},
    {KEY_ENTER, Key::kEnter},
    {KEY_BACKSPACE, Key::kBackspace},
    {KEY_DC, Key::kDelete},
    {KEY_IC, Key::kInsert},
    {KEY_UP, Key::kUp},
    {KEY_DOWN, Key::kDown},
    {KEY_LEFT, Key::kLeft},
    {KEY_RIGHT, Key::kRight},
    {KEY_HOME, Key::kHome},
    {KEY_END, Key::kEnd},
    {KEY_PPAGE, Key::kPageUp},
    {KEY_NPAGE, Key::kPageDown},
    {KEY_F(1), Key::kF1},
    {KEY_F(4), Key::kF4},
    // A VT220 calls the keys where Home and End sit Find and Select; the
    // keypad's corners are Home, End, PgUp and PgDn.
    {KEY_FIND, Key::kHome},
    {KEY_SELECT, Key::kEnd},
    {KEY_A1, Key::kHome},
    {KEY_C1, Key::kEnd},
    {KEY_A3, Key::kPageUp},
    {KEY_C3, Key::kPageDown},
};

}  // namespace

std::optional<InputEvent> key_event(int code, bool alt) {
  // KEY_F(28) gives F4 with ctrl and the caller's alt; KEY_F(52) sets alt even when no Esc came
  // first.
  if (code == KEY_F(kCtrlF4Number)) return key(Key::kF4, alt, true);
  if (code == KEY_F(kAltF4Number)) return key(Key::kF4, true);
  for (const auto& [curses_code, k] : kKeys) {
    if (code == curses_code) return key(k, alt);
  }
  return std::nullopt;
}

std::optional<InputEvent> char_event(char32_t ch, bool alt) {
  switch (ch) {
    case U'\t':
      return key(Key::kTab, alt);
    case U'\r':
    case U'\n':
      return key(Key::kEnter, alt);
    case 0x08:
    case 0x7F:
      return key(Key::kBackspace, alt);
    case 0x1B:
      return key(Key::kEscape, alt);
    case U' ':
      // Alt+Space gets a key of its own, while a plain space leaves the switch and ends as kChar,
      // as a letter does.
      if (alt) {
        InputEvent event = key(Key::kSpace, true);
        event.ch = ' ';
        return event;
      }
      break;
    default:
      // A control code left over, such as 0x01, stops here and does not reach the CP437 lookup.
      if (ch < 0x20) return std::nullopt;
      break;
  }
  const std::optional<std::uint8_t> byte = host::unicode_to_cp437(ch);
  if (!byte) return std::nullopt;
  InputEvent event = key(Key::kChar, alt);
  event.ch = *byte;
  return event;
}

}  // namespace zembra::toolkit::curses_ui
