/*
 * Gives the time of day as text and a millisecond count for measuring intervals. Each clock asks
 * its replaceable source first and falls back on the system when that is empty. Setting a source
 * takes effect at the next reading.
 */
#include "host/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "host/local_time.h"

namespace zembra::host {
namespace {

TimeOfDay system_time_of_day() {
  using namespace std::chrono;
  const auto now = time_point_cast<milliseconds>(system_clock::now());
  const auto seconds = time_point_cast<std::chrono::seconds>(now);
  const std::tm local = local_time(system_clock::to_time_t(seconds));
  // Whole tens of milliseconds, cut and not rounded: 596 ms gives 59 hundredths.
  const auto hundredths = duration_cast<milliseconds>(now - seconds).count() / 10;
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths)};
}

std::int64_t system_monotonic_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Holds the replacement source in a static made on first use; it starts empty, which means the
// system clock.
std::function<TimeOfDay()>& time_source() {
  static std::function<TimeOfDay()> source;
  return source;
}

std::function<std::int64_t()>& monotonic_source() {
  static std::function<std::int64_t()> source;
  return source;
}

}  // namespace

std::string format_clock(TimeOfDay t) {
  // Counting in seconds lets one addition carry through: 14:59:59.50 is 53999 + 1 = 54000, or
  // 15:00:00. The remainder below turns a full day, 86400, into 0.
  int total = (t.hours * 60 + t.minutes) * 60 + t.seconds + (t.hundredths >= 50 ? 1 : 0);
  total %= 24 * 60 * 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
  return text;
}

std::string clock_text() {
  const auto& source = time_source();
  return format_clock(source ? source() : system_time_of_day());
}

std::int64_t monotonic_ms() {
  const auto& source = monotonic_source();
  return source ? source() : system_monotonic_ms();
}

void set_time_source(std::function<TimeOfDay()> source) {
  time_source() = std::move(source);
}

void set_monotonic_source(std::function<std::int64_t()> source) {
  monotonic_source() = std::move(source);
}

}  // namespace zembra::host
