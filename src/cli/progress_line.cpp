/*
 * Draws how far a long renaming has come, on one line of standard error that is written over each
 * time. The clock starts with the object, updates arrive through the callback it hands out, and
 * the destructor ends the line.
 */
#include "cli/progress_line.h"

#include "host/clock.h"

namespace zembra::cli {
namespace {

constexpr std::int64_t kQuietMs = 1000;  // a change shorter than this shows nothing
constexpr std::int64_t kRedrawMs = 100;  // at most ten lines a second

}  // namespace

ProgressLine::ProgressLine(const Console& console,
                           std::function<std::string(std::size_t, std::size_t)> text)
    : console_(console), text_(std::move(text)), start_ms_(host::monotonic_ms()) {}

ProgressLine::~ProgressLine() {
  // A negative time means nothing was drawn, so a quick change leaves no empty line behind.
  if (shown_ms_ >= 0) console_.err << '\n' << std::flush;
}

board::Progress ProgressLine::progress() {
  board::Progress p;
  // The callback holds this object's address, so the object must outlive the renaming that calls
  // it.
  p.renamed = [this](std::size_t made, std::size_t total) { update(made, total); };
  return p;
}

void ProgressLine::update(std::size_t made, std::size_t total) {
  if (!console_.error_is_terminal) return;
  const std::int64_t now = host::monotonic_ms();
  if (now - start_ms_ < kQuietMs) return;
  // After a draw at 1040 ms, a call at 1100 is skipped and one at 1150 draws again.
  if (shown_ms_ >= 0 && now - shown_ms_ < kRedrawMs) return;
  shown_ms_ = now;
  console_.err << '\r' << console_.shown(text_(made, total)) << std::flush;
}

std::string renames_text(std::string_view doing, std::size_t made, std::size_t total) {
  return std::string(doing) + ": " + std::to_string(made) + " of " + std::to_string(total) +
         " message files renamed";
}

}  // namespace zembra::cli
