/*
 * Wraps a sort or one exchange in the file work of a command. back_up reads the two tables, copies
 * them into a new numbered folder and hands that folder back open; the change runs on the board;
 * record_board then writes the resulting file lengths into the same folder, and log_line adds the
 * outcome. A failed step skips the ones after it, and durable decides whether the written files
 * are synced.
 */
#include "command_floor.h"

#include "board_layout.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <unordered_map>
#include <vector>

namespace plain_floor {
namespace {

// The size comes from fstat, and a read of fewer bytes counts as failure; an empty file succeeds
// with an empty string.
bool whole_file(const std::string& path, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  bytes.assign(ok ? static_cast<std::size_t>(info.st_size) : 0, '\0');
  ok = ok && pread(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  close(fd);
  return ok;
}

bool new_file(int dir, const char* name, const std::string& bytes, bool durable) {
  const int fd = openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ok && (!durable || fsync(fd) == 0);
  // close comes first in the test so that the descriptor is released even after a failed write.
  return close(fd) == 0 && ok;
}

// A folder of its own: the first free number.
int new_folder(const std::string& backups_dir) {
  if (mkdir(backups_dir.c_str(), 0755) != 0 && errno != EEXIST) return -1;
  for (int n = 1; n < 1000000; ++n) {
    char name[16];
    snprintf(name, sizeof name, "/%06d", n);
    const std::string path = backups_dir + name;
    // mkdir is the test and the claim in one: with 000001 and 000002 present, the third try
    // creates 000003. An error other than EEXIST ends the search.
    if (mkdir(path.c_str(), 0755) == 0) return open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

// The directory is listed once into a map of lengths, which is then looked up by name. Conference
// 3 with only a DAT of 512 bytes gives the line "3 512 -1 -1 -1 -1".
bool record_board(const BoardFiles& files, int folder, bool durable) {
  DIR* dir = opendir(files.message_dir.c_str());
  if (dir == nullptr) return false;
  std::unordered_map<std::string, long long> sizes;
  while (const dirent* entry = readdir(dir)) {
    struct stat info {};
    if (fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
      sizes[entry->d_name] = info.st_size;
    }
  }
  closedir(dir);
  struct stat conferences {};
  if (stat(files.conference_file.c_str(), &conferences) != 0) return false;
  const long n = static_cast<long>(conferences.st_size / 128);
  std::string text;
  for (long k = 1; k <= n; ++k) {
    text += std::to_string(k);
    for (const char* extension : kExtensions) {
      char name[32];
      snprintf(name, sizeof name, "SFMSG%02ld.%s", k, extension);
      const auto found = sizes.find(name);
      text += " " + std::to_string(found == sizes.end() ? -1 : found->second);
    }
    text += "\r\n";
  }
  return new_file(folder, "STATE.TXT", text, durable) && (!durable || fsync(folder) == 0);
}

int back_up(const BoardFiles& files, const std::string& backups_dir, std::string& conferences,
            std::string& circuitnet, bool durable) {
  // Both files are read before a folder is made, so an unreadable one leaves no empty backup
  // behind. On success the caller must close the returned folder.
  if (!whole_file(files.conference_file, conferences) ||
      !whole_file(files.circuitnet_file, circuitnet)) {
    return -1;
  }
  const int folder = new_folder(backups_dir);
  if (folder < 0) return -1;
  const int backups = open(backups_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing the folder makes the copies' names durable; syncing its parent does the same for the
  // folder's own name.
  const bool ok = backups >= 0 && new_file(folder, "SFMCONF.DAT", conferences, durable) &&
                  new_file(folder, "CNCONFS.CFG", circuitnet, durable) &&
                  (!durable || (fsync(folder) == 0 && fsync(backups) == 0));
  if (backups >= 0) close(backups);
  if (ok) return folder;
  close(folder);
  return -1;
}

bool log_line(const std::string& log_file, const std::string& line, bool durable) {
  const int log = open(log_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const bool ok = log >= 0 &&
                  write(log, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                  (!durable || fsync(log) == 0);
  if (log >= 0) close(log);
  return ok;
}

long sort_command(const BoardFiles& files, const std::string& backups_dir,
                  const std::string& log_file, Durability durability) {
  const bool durable = durability != Durability::kNone;
  std::string conferences, circuitnet;
  const int folder = back_up(files, backups_dir, conferences, circuitnet, durable);
  if (folder < 0) return -1;
  const long exchanges = sort_by_name(files, durability);
  // The lengths are taken after the sort, so STATE.TXT describes the sorted board.
  bool ok = exchanges >= 0 && record_board(files, folder, durable);
  ok = ok && log_line(log_file, "1 sort " + std::to_string(exchanges) + " exchanges\r\n", durable);
  close(folder);
  return ok ? exchanges : -1;
}

bool swap_command(const BoardFiles& files, const std::string& backups_dir,
                  const std::string& log_file, int x, int y, Durability durability) {
  const bool durable = durability != Durability::kNone;
  std::string conferences, circuitnet;
  const int folder = back_up(files, backups_dir, conferences, circuitnet, durable);
  if (folder < 0) return false;
  // kFourSyncs and kOneSync need a journal that sort_by_name opens, so a single exchange uses
  // kSixSyncs for any durable setting.
  bool ok = swap_once(files, x, y, durable ? Durability::kSixSyncs : Durability::kNone);
  ok = ok && record_board(files, folder, durable);
  ok = ok && log_line(log_file, "1 swap " + std::to_string(x) + " " + std::to_string(y) + "\r\n",
                      durable);
  close(folder);
  return ok;
}

}  // namespace plain_floor
