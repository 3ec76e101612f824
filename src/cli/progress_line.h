#pragma once
// The progress of a long renumbering (a sort, a move, a delete, an undo) as
// one line on standard error, redrawn in place: shown only when that is a
// terminal, and only once it has run for a second.
#include <cstddef>
#include <functional>
#include <string>

#include "board/progress.h"
#include "cli/console.h"

namespace zembra::cli {

class ProgressLine {
 public:
  // `text` tells the line when `made` of `total` renames are made.
  ProgressLine(const Console& console,
               std::function<std::string(std::size_t made, std::size_t total)> text);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  board::Progress progress();

 private:
  void update(std::size_t made, std::size_t total);

  const Console& console_;
  std::function<std::string(std::size_t, std::size_t)> text_;
  std::int64_t start_ms_;
  std::int64_t shown_ms_ = -1;  // when the line was last drawn; -1 never
};

// "Moving: 1234 of 5000 message files renamed", and the like.
std::string renames_text(std::string_view doing, std::size_t made, std::size_t total);

}  // namespace zembra::cli
