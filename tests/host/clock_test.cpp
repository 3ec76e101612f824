/*
 * Checks how format_clock rounds a time of day, and that clock_text and monotonic_ms follow an
 * installed source until an empty one is set. An installed source outlasts the test that sets it,
 * so each test removes its own.
 */
#include "host/clock.h"

#include <gtest/gtest.h>

namespace zembra::host {
namespace {

// From 50 hundredths on, the second goes up and carries: 9:59:59.99 gives 10:00:00, and
// 23:59:59.50 wraps to 00:00:00.
TEST(FormatClock, RoundsHundredthsAndCarries) {
  struct Case {
    TimeOfDay time;
    const char* text;
  } cases[] = {
      {{9, 5, 7, 0}, "09:05:07"},   {{9, 5, 7, 49}, "09:05:07"},    {{9, 5, 7, 50}, "09:05:08"},
      {{9, 5, 59, 50}, "09:06:00"}, {{9, 59, 59, 99}, "10:00:00"},  {{23, 59, 59, 50}, "00:00:00"},
      {{0, 0, 0, 0}, "00:00:00"},   {{23, 59, 59, 49}, "23:59:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_clock(c.time), c.text) << c.text;
}

TEST(ClockText, UsesTheInstalledSourceUntilRestored) {
  set_time_source([] { return TimeOfDay{12, 34, 56, 70}; });
  EXPECT_EQ(clock_text(), "12:34:57");
  set_time_source({});
  // The real time is not known here, so just the length of HH:MM:SS is checked.
  EXPECT_EQ(clock_text().size(), 8u);
}

TEST(MonotonicMs, UsesTheInstalledSourceUntilRestored) {
  set_monotonic_source([] { return std::int64_t{4242}; });
  EXPECT_EQ(monotonic_ms(), 4242);
  set_monotonic_source({});
  const auto first = monotonic_ms();
  EXPECT_GE(monotonic_ms(), first);
}

}  // namespace
}  // namespace zembra::host
