/*
 * Translates Windows console key and mouse records into toolkit events, and packs colour pairs
 * into console attributes. A key is matched by virtual key code first and by its character only
 * after that; nullopt means the record yields no event. The one state carried between calls is the
 * caller's left_down, which turns the button levels in mouse records into single presses and
 * releases.
 */
#include "console/console_keys.h"

#include <utility>

#include "host/text.h"

namespace zembra::toolkit::console_ui {
namespace {

InputEvent key(Key k, bool alt, bool ctrl) {
  InputEvent event;
  event.key = k;
  event.alt = alt;
  event.ctrl = ctrl;
  return event;
}

constexpr std::pair<WORD, Key> kKeys[] = {
    {VK_RETURN, Key::kEnter},  {VK_ESCAPE, Key::kEscape}, {VK_BACK, Key::kBackspace},
    {VK_DELETE, Key::kDelete}, {VK_INSERT, Key::kInsert}, {VK_UP, Key::kUp},
    {VK_DOWN, Key::kDown},     {VK_LEFT, Key::kLeft},     {VK_RIGHT, Key::kRight},
    {VK_HOME, Key::kHome},     {VK_END, Key::kEnd},       {VK_PRIOR, Key::kPageUp},
    {VK_NEXT, Key::kPageDown}, {VK_F1, Key::kF1},         {VK_F4, Key::kF4},
};

}  // namespace

std::optional<InputEvent> key_event(const KEY_EVENT_RECORD& record) {
  if (!record.bKeyDown) return std::nullopt;
  const DWORD state = record.dwControlKeyState;
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  // AltGr comes as right Alt with left Ctrl and types a character of its own.
  const bool alt_gr = (state & RIGHT_ALT_PRESSED) && (state & LEFT_CTRL_PRESSED);
  const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0 && !alt_gr;
  const bool shift = (state & SHIFT_PRESSED) != 0;
  const WORD virtual_key = record.wVirtualKeyCode;
  if (virtual_key == VK_TAB) return key(shift ? Key::kBackTab : Key::kTab, alt, ctrl);
  // Looked up before the character, since Enter, Escape and Backspace also carry control
  // characters (13, 27, 8) that the test below would drop.
  for (const auto& [code, k] : kKeys) {
    if (virtual_key == code) return key(k, alt, ctrl && !alt_gr);
  }
  const char32_t ch = record.uChar.UnicodeChar;
  if (ch == U' ' && alt) {
    InputEvent event = key(Key::kSpace, true, false);
    event.ch = ' ';
    return event;
  }
  // Ctrl+letter ends here, as its character is a control code (Ctrl+C gives 3), and so does a bare
  // Shift, whose character is 0.
  if (ch < 0x20 || ch == 0x7F) return std::nullopt;
  const std::optional<std::uint8_t> byte = host::unicode_to_cp437(ch);
  if (!byte) return std::nullopt;
  InputEvent event = key(Key::kChar, alt, false);
  event.ch = *byte;
  return event;
}

std::optional<InputEvent> mouse_event(const MOUSE_EVENT_RECORD& mouse, bool& left_down) {
  InputEvent event;
  event.type = InputEvent::Type::kMouse;
  event.col = mouse.dwMousePosition.X;
  event.row = mouse.dwMousePosition.Y;
  if (mouse.dwEventFlags & MOUSE_WHEELED) {
    // The high word is the signed distance; away from the user is up.
    const auto distance = static_cast<short>(HIWORD(mouse.dwButtonState));
    event.mouse = distance > 0 ? MouseAction::kWheelUp : MouseAction::kWheelDown;
    return event;
  }
  if (mouse.dwEventFlags & MOUSE_HWHEELED) return std::nullopt;
  // Presses and releases only; the toolkit tells double-clicks itself, so
  // the second press of one is a press like the first.
  const bool down = (mouse.dwButtonState & FROM_LEFT_1ST_BUTTON_PRESSED) != 0;
  // Moves and other buttons leave the left button as it was, so they report nothing.
  if (down == left_down) return std::nullopt;
  left_down = down;
  event.mouse = down ? MouseAction::kPress : MouseAction::kRelease;
  return event;
}

WORD attribute_of(int fore, int back) {
  // Masking keeps an oversized colour out of the other's bits: fore 15 on back 1 gives 0x1F.
  return static_cast<WORD>((fore & 15) | ((back & 15) << 4));
}

}  // namespace zembra::toolkit::console_ui
