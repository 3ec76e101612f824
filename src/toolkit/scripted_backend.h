#pragma once
// The backend the scenario tests drive: events in, frames out.
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "toolkit/backend.h"

namespace zembra::toolkit {

class ScriptedBackend : public Backend {
 public:
  // Queueing input; each returns *this so a script reads as one expression.
  ScriptedBackend& key(Key key);
  ScriptedBackend& type(std::string_view cp437_text);  // kChar per byte
  ScriptedBackend& alt(char letter);
  ScriptedBackend& ctrl_key(Key key);
  ScriptedBackend& alt_key(Key key);
  ScriptedBackend& press(int col, int row);
  ScriptedBackend& release(int col, int row);
  ScriptedBackend& click(int col, int row);         // press + release
  ScriptedBackend& double_click(int col, int row);  // two clicks in quick succession
  ScriptedBackend& wheel(int col, int row, bool up);
  ScriptedBackend& resize();
  ScriptedBackend& terminate();
  // Runs a check at this point of the script (the screen as presented so far).
  ScriptedBackend& then(std::function<void()> check);

  void present(const Screen& screen) override;
  InputEvent next_event() override;
  void bell() override { ++bells_; }

  // Every presented frame, oldest first (unless keeping is off), and the last.
  const std::vector<Screen>& frames() const { return frames_; }
  const Screen& last_frame() const { return last_; }
  void keep_frames(bool keep) { keep_frames_ = keep; }
  int present_count() const { return presents_; }
  int bell_count() const { return bells_; }
  // True when some presented frame contained the text.
  bool ever_showed(std::string_view utf8) const;

 private:
  struct Step {
    InputEvent event;
    std::function<void()> check;
  };
  std::deque<Step> steps_;
  std::vector<Screen> frames_;
  Screen last_{};
  bool keep_frames_ = true;
  int presents_ = 0;
  int bells_ = 0;
};

}  // namespace zembra::toolkit
