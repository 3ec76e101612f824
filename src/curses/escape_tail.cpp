#include "curses/escape_tail.h"

namespace zembra::toolkit::curses_ui {
namespace {

// ECMA-48 control sequences: parameter bytes, then intermediate bytes, then
// one final byte.
bool parameter_byte(int ch) {
  return ch >= 0x30 && ch <= 0x3F;
}
bool intermediate_byte(int ch) {
  return ch >= 0x20 && ch <= 0x2F;
}
bool final_byte(int ch) {
  return ch >= 0x40 && ch <= 0x7E;
}

constexpr int kMouseReportBytes = 3;  // button, column, row

}  // namespace

EscapeTail::Step EscapeTail::feed(int ch) {
  switch (state_) {
    case State::kStart:
      if (ch == '[') {
        state_ = State::kCsiFirst;
      } else if (ch == 'O') {
        state_ = State::kSs3;
      } else {
        return Step::kNotPart;
      }
      ++taken_;
      return Step::kMore;
    case State::kCsiFirst:
      if (ch == '[') {
        state_ = State::kConsoleKey;
        ++taken_;
        return Step::kMore;
      }
      if (ch == 'M') {
        state_ = State::kMouseReport;
        mouse_bytes_left_ = kMouseReportBytes;
        ++taken_;
        return Step::kMore;
      }
      state_ = State::kCsi;
      [[fallthrough]];
    case State::kCsi:
      if (parameter_byte(ch) || intermediate_byte(ch)) {
        ++taken_;
        return Step::kMore;
      }
      if (final_byte(ch)) {
        ++taken_;
        return Step::kDone;
      }
      return Step::kNotPart;
    case State::kSs3:
      // Some terminals put a modifier digit between ESC O and the final.
      if (parameter_byte(ch)) {
        ++taken_;
        return Step::kMore;
      }
      if (final_byte(ch)) {
        ++taken_;
        return Step::kDone;
      }
      return Step::kNotPart;
    case State::kConsoleKey:
      if (ch < 0x20 || ch > 0x7E) return Step::kNotPart;
      ++taken_;
      return Step::kDone;
    case State::kMouseReport:
      // The coordinates are raw bytes of any value.
      ++taken_;
      return --mouse_bytes_left_ == 0 ? Step::kDone : Step::kMore;
  }
  return Step::kNotPart;
}

}  // namespace zembra::toolkit::curses_ui
