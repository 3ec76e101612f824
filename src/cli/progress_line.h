#pragma once
// The progress of a long series of exchanges (a sort, the undo of one) as one
// line on standard error, redrawn in place: shown only when that is a
// terminal, and only once the series has run for a second. A series also
// stops between two exchanges when the run is asked to end (SIGTERM,
// SIGHUP).
#include <cstdint>
#include <functional>
#include <string>

#include "board/progress.h"
#include "cli/console.h"

namespace zembra::cli {

class ProgressLine {
 public:
  // `text` tells the line when `made` exchanges are made and the next one,
  // at position x, is about to begin.
  ProgressLine(const Console& console, std::function<std::string(int made, std::int16_t x)> text);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  board::Progress progress();

 private:
  void update(std::int16_t x);

  const Console& console_;
  std::function<std::string(int, std::int16_t)> text_;
  int made_ = 0;
  std::int64_t start_ms_;
  std::int64_t shown_ms_ = -1;  // when the line was last drawn; -1 never
};

}  // namespace zembra::cli
