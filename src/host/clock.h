#pragma once
// Time of day and a monotonic millisecond clock, both replaceable by tests.
#include <cstdint>
#include <functional>
#include <string>

namespace zembra::host {

struct TimeOfDay {
  int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

// "hh:mm:ss"; hundredths of 50 or more round the seconds up, carrying into
// minutes and hours (23:59:59.50 gives 00:00:00).
std::string format_clock(TimeOfDay t);
std::string clock_text();  // format_clock of the current time of day

std::int64_t monotonic_ms();

// Test seams; passing an empty function restores the system clock.
void set_time_source(std::function<TimeOfDay()> source);
void set_monotonic_source(std::function<std::int64_t()> source);

}  // namespace zembra::host
