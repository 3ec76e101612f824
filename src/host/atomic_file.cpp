#include "host/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos_path.h"
#include "host/error.h"

namespace zembra::host {

Published publish_file(std::string_view temp_dos_path, std::string_view target_dos_path,
                       std::span<const std::uint8_t> content, std::size_t record_length,
                       Replace how) {
  RecordFile file(temp_dos_path, record_length, Intent::kCreateNew);
  try {
    for (std::size_t at = 0; at < content.size(); at += record_length) {
      file.write(static_cast<long>(at / record_length) + 1, content.subspan(at, record_length));
    }
    if (how == Replace::kKeepingIdentity) {
      struct stat old {};
      if (stat(resolve_host_path(target_dos_path).c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        file.take_identity(old.st_mode & 07777, old.st_uid, old.st_gid);
      }
    }
    file.sync();
    if (how == Replace::kNever) {
      rename_file(temp_dos_path, target_dos_path);
    } else {
      replace_file(temp_dos_path, target_dos_path);
    }
  } catch (const RuntimeError&) {
    try {
      delete_file(temp_dos_path);
    } catch (const RuntimeError&) {
      // The failure that matters is the first one.
    }
    throw;
  }
  file.renamed_to(std::string(target_dos_path));
  Published published{std::move(file), std::nullopt};
  try {
    sync_directory_of(target_dos_path);
  } catch (const RuntimeError& error) {
    published.unsynced = error;
  }
  return published;
}

}  // namespace zembra::host
