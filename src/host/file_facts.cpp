/*
 * Finds a file's length with a status call once file_exists has accepted the name; a failed call
 * or another type by then gives nullopt.
 */
#include "host/file_facts.h"

#include "host/dos_path.h"
#include "host/system_calls.h"

namespace zembra::host {

std::optional<std::int64_t> regular_file_size(std::string_view dos_path) {
  if (!file_exists(dos_path)) return std::nullopt;
  FileStatus status;
  if (system_calls().status_at(kHere, resolve_host_path(dos_path).c_str(), Follow::kFollow,
                               &status) != SysError::kNone ||
      status.type != FileType::kRegular) {
    return std::nullopt;
  }
  return status.size;
}

}  // namespace zembra::host
