/*
 * Reads the two tables whole and, in the longer variant, lists the message directory, adding up
 * bytes and regular-file names into one number; the contents are dropped.
 */
#include "list_floor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace plain_floor {
namespace {

// Returns the bytes pread delivered, 0 for an empty file; -1 stands for a failed open, fstat or
// read.
long read_whole(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  long got = -1;
  if (fstat(fd, &info) == 0) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(info.st_size));
    got = pread(fd, bytes.data(), bytes.size(), 0);
  }
  close(fd);
  return got;
}

}  // namespace

long read_lists(const std::string& conference_file, const std::string& circuitnet_file) {
  const long records = read_whole(conference_file);
  const long entries = read_whole(circuitnet_file);
  return records < 0 || entries < 0 ? -1 : records + entries;
}

long read_lists_and_names(const std::string& conference_file, const std::string& circuitnet_file,
                          const std::string& message_dir) {
  const long bytes = read_lists(conference_file, circuitnet_file);
  DIR* dir = opendir(message_dir.c_str());
  if (bytes < 0 || dir == nullptr) {
    // The directory may have opened although a table could not be read, so it is closed here as
    // well.
    if (dir != nullptr) closedir(dir);
    return -1;
  }
  long names = 0;
  while (const dirent* entry = readdir(dir)) names += entry->d_type == DT_REG ? 1 : 0;
  closedir(dir);
  return bytes + names;
}

}  // namespace plain_floor
