/*
 * Converts through localtime_r, so threads share no static result buffer.
 */
#include "host/local_time.h"

namespace zembra::host {

std::tm local_time(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

}  // namespace zembra::host
