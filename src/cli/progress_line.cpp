#include "cli/progress_line.h"

#include "host/clock.h"
#include "host/signals.h"

namespace zembra::cli {
namespace {

constexpr std::int64_t kQuietMs = 1000;  // a series shorter than this shows nothing
constexpr std::int64_t kRedrawMs = 100;  // at most ten lines a second

}  // namespace

ProgressLine::ProgressLine(const Console& console,
                           std::function<std::string(int, std::int16_t)> text)
    : console_(console), text_(std::move(text)), start_ms_(host::monotonic_ms()) {}

ProgressLine::~ProgressLine() {
  if (shown_ms_ >= 0) console_.err << '\n' << std::flush;
}

board::Progress ProgressLine::progress() {
  board::Progress p;
  p.swapping = [this](std::int16_t x, std::int16_t) {
    update(x);
    ++made_;
  };
  p.stop_requested = [] { return host::termination_requested(); };
  return p;
}

void ProgressLine::update(std::int16_t x) {
  if (!console_.error_is_terminal) return;
  const std::int64_t now = host::monotonic_ms();
  if (now - start_ms_ < kQuietMs) return;
  if (shown_ms_ >= 0 && now - shown_ms_ < kRedrawMs) return;
  shown_ms_ = now;
  console_.err << '\r' << console_.shown(text_(made_, x)) << std::flush;
}

}  // namespace zembra::cli
