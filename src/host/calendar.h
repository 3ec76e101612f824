#pragma once
// The local date and time, for lines of a log.
#include <string>

namespace zembra::host {

// "2026-05-03 14:22:07"
std::string local_date_time_text();

}  // namespace zembra::host
