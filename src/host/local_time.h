#pragma once
// The local calendar time of a moment, from the host's own time-zone rules.
#include <ctime>

namespace zembra::host {

std::tm local_time(std::time_t moment);

}  // namespace zembra::host
