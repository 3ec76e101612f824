/*
 * Splits a time into local calendar fields, using localtime_s with the caller's own buffer.
 */
#include "host/local_time.h"

namespace zembra::host {

std::tm local_time(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

}  // namespace zembra::host
