/*
 * Plays a prepared script of input to an event loop and records what that loop presents. The
 * builder calls append steps to one queue, and next_event takes them from the front in the same
 * order. A step carries either an event or a check, and a check sees the frames presented up to
 * that point. Once the queue is empty, next_event answers each call with the end of input.
 */
#include "toolkit/scripted_backend.h"

#include <algorithm>

namespace zembra::toolkit {
namespace {

InputEvent key_event(Key key) {
  return InputEvent{.type = InputEvent::Type::kKey, .key = key};
}

InputEvent mouse_event(MouseAction action, int col, int row) {
  return InputEvent{.type = InputEvent::Type::kMouse, .mouse = action, .col = col, .row = row};
}

}  // namespace

ScriptedBackend& ScriptedBackend::key(Key key) {
  steps_.push_back({key_event(key), nullptr});
  return *this;
}

ScriptedBackend& ScriptedBackend::type(std::string_view cp437_text) {
  for (char ch : cp437_text) {
    InputEvent e = key_event(Key::kChar);
    // Where char is signed, the cast keeps bytes above 127 positive: byte 0x82 becomes 130, not
    // -126.
    e.ch = static_cast<std::uint8_t>(ch);
    steps_.push_back({e, nullptr});
  }
  return *this;
}

ScriptedBackend& ScriptedBackend::alt(char letter) {
  InputEvent e = key_event(Key::kChar);
  e.ch = static_cast<std::uint8_t>(letter);
  e.alt = true;
  steps_.push_back({e, nullptr});
  return *this;
}

ScriptedBackend& ScriptedBackend::ctrl_key(Key key) {
  InputEvent e = key_event(key);
  e.ctrl = true;
  steps_.push_back({e, nullptr});
  return *this;
}

ScriptedBackend& ScriptedBackend::alt_key(Key key) {
  InputEvent e = key_event(key);
  e.alt = true;
  steps_.push_back({e, nullptr});
  return *this;
}

ScriptedBackend& ScriptedBackend::press(int col, int row) {
  steps_.push_back({mouse_event(MouseAction::kPress, col, row), nullptr});
  return *this;
}

ScriptedBackend& ScriptedBackend::release(int col, int row) {
  steps_.push_back({mouse_event(MouseAction::kRelease, col, row), nullptr});
  return *this;
}

ScriptedBackend& ScriptedBackend::click(int col, int row) {
  return press(col, row).release(col, row);
}

ScriptedBackend& ScriptedBackend::double_click(int col, int row) {
  return click(col, row).click(col, row);
}

ScriptedBackend& ScriptedBackend::wheel(int col, int row, bool up) {
  steps_.push_back(
      {mouse_event(up ? MouseAction::kWheelUp : MouseAction::kWheelDown, col, row), nullptr});
  return *this;
}

ScriptedBackend& ScriptedBackend::resize() {
  steps_.push_back({InputEvent{.type = InputEvent::Type::kResize}, nullptr});
  return *this;
}

ScriptedBackend& ScriptedBackend::terminate() {
  steps_.push_back({InputEvent{.type = InputEvent::Type::kTerminate}, nullptr});
  return *this;
}

ScriptedBackend& ScriptedBackend::then(std::function<void()> check) {
  // The default event is only a filler, since next_event tells the two kinds of step apart by
  // whether check is set. An empty function would therefore be played as an event step.
  steps_.push_back({InputEvent{}, std::move(check)});
  return *this;
}

void ScriptedBackend::present(const Screen& screen) {
  ++presents_;
  last_ = screen;
  // Turning keeping off stops only this history, which grows by one whole screen per call; the
  // count and the last frame stay current.
  if (keep_frames_) frames_.push_back(screen);
}

InputEvent ScriptedBackend::next_event() {
  while (!steps_.empty()) {
    // The step leaves the queue before its check runs, so a check that enters an event loop itself
    // continues with the following step instead of repeating this one.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (!step.check) return step.event;
    step.check();
    // Let the event loop look at what the check changed (a window closed in
    // a check ends its modal loop) before the next step runs.
    return InputEvent{.type = InputEvent::Type::kNothing};
  }
  return InputEvent{.type = InputEvent::Type::kEndOfInput};
}

bool ScriptedBackend::ever_showed(std::string_view utf8) const {
  // Searches only the kept frames, so text presented while keeping was off is not found, even if
  // it is in the last frame.
  return std::any_of(frames_.begin(), frames_.end(),
                     [&](const Screen& s) { return s.contains(utf8); });
}

}  // namespace zembra::toolkit
