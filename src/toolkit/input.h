#pragma once
// What a backend hands the toolkit: keys already decoded, mouse actions at a
// cell, a resize, or the end of input.
#include <cstdint>

namespace zembra::toolkit {

enum class Key {
  kChar,  // a printable character: `ch` holds its CP437 byte
  kEnter,
  kTab,
  kBackTab,
  kEscape,
  kBackspace,
  kDelete,
  kInsert,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kF1,  // shows the keys of the active window
  kF4,
  kSpace,  // Space is also delivered as kChar ' '; kSpace is for Alt+Space
};

enum class MouseAction { kPress, kRelease, kWheelUp, kWheelDown };

struct InputEvent {
  enum class Type {
    kKey,
    kMouse,
    kResize,
    kTerminate,   // a termination signal arrived, or the terminal went: end the run
    kEndOfInput,  // a scripted run has no events left
    kNothing,     // no input; the loop just looks at its windows again
  };
  Type type = Type::kKey;
  Key key = Key::kChar;
  std::uint8_t ch = 0;  // for Key::kChar
  bool alt = false;     // Esc then the key
  bool ctrl = false;
  MouseAction mouse = MouseAction::kPress;
  int col = 0;  // mouse cell
  int row = 0;
};

}  // namespace zembra::toolkit
