/*
 * Formats the current local time as a zero-padded stamp, adding 1900 to the year and 1 to the
 * month, which std::tm counts from 0.
 */
#include "host/calendar.h"

#include <cstdio>
#include <ctime>

#include "host/local_time.h"

namespace zembra::host {

std::string local_date_time_text() {
  const std::time_t now = std::time(nullptr);
  const std::tm local = local_time(now);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace zembra::host
