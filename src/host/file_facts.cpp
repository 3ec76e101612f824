#include "host/file_facts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "host/dos_path.h"
#include "host/path_util.h"

namespace zembra::host {

std::optional<std::int64_t> regular_file_size(std::string_view dos_path) {
  if (!file_exists(dos_path)) return std::nullopt;
  struct stat info {};
  if (stat(resolve_host_path(dos_path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(info.st_size);
}

std::vector<DirectoryEntry> list_directory(std::string_view dos_dir) {
  // The directory itself is resolved, not a name in it that would have to be
  // searched for (a second listing).
  const std::string dir = host_directory_of(dos_dir);
  DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
  if (stream == nullptr)
    raise_from_errno(errno == ENOENT ? ENOTDIR : errno, "list " + std::string(dos_dir));
  std::vector<DirectoryEntry> entries;
  while (const dirent* entry = readdir(stream)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    const bool regular =
        fstatat(dirfd(stream), name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
    entries.push_back({name, regular, regular ? static_cast<std::int64_t>(info.st_size) : -1});
  }
  closedir(stream);
  return entries;
}

}  // namespace zembra::host
