#include "host/file_facts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <span>
#include <system_error>
#include <thread>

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

namespace {

// Whether each entry is a regular file, and its length: a system call each.
void look_at(int dir_fd, std::span<DirectoryEntry> entries) {
  for (DirectoryEntry& entry : entries) {
    struct stat info {};
    entry.regular_file =
        fstatat(dir_fd, entry.name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
    entry.size = entry.regular_file ? static_cast<std::int64_t>(info.st_size) : -1;
  }
}

// A board's record looks at each of its thousands of message files, and one
// call after another is most of its time: a large directory is looked at by
// a few threads at once, each over its own stretch. The threads take no
// signal, so the run's own handling of them stays with the main thread.
void look_at_all(int dir_fd, std::vector<DirectoryEntry>& entries) {
  constexpr std::size_t kEachAtLeast = 512;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min({std::size_t{8}, cores, entries.size() / kEachAtLeast});
  if (threads <= 1) {
    look_at(dir_fd, entries);
    return;
  }
  const std::size_t stretch = (entries.size() + threads - 1) / threads;
  const std::span<DirectoryEntry> all(entries);
  std::vector<std::thread> helpers;
  std::size_t handed_out = stretch;  // the first stretch is this thread's
  try {
    for (; handed_out < entries.size(); handed_out += stretch) {
      const std::span<DirectoryEntry> part =
          all.subspan(handed_out, std::min(stretch, entries.size() - handed_out));
      helpers.emplace_back([dir_fd, part] {
        sigset_t all_signals;
        sigfillset(&all_signals);
        pthread_sigmask(SIG_BLOCK, &all_signals, nullptr);
        look_at(dir_fd, part);
      });
    }
  } catch (const std::system_error&) {
    // No thread to be had: what is left is looked at here.
    look_at(dir_fd, all.subspan(handed_out));
  }
  look_at(dir_fd, all.first(std::min(stretch, entries.size())));
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace

std::vector<DirectoryEntry> list_directory(std::string_view dos_dir) {
  // The directory itself is resolved, not a name in it that would have to be
  // searched for (a second listing).
  const std::string dir = host_directory_of(dos_dir);
  DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
  if (stream == nullptr)
    raise_from_errno(errno == ENOENT ? ENOTDIR : errno, "list " + std::string(dos_dir));
  std::vector<DirectoryEntry> entries;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({std::string(name), false, -1});
  }
  look_at_all(dirfd(stream), entries);
  closedir(stream);
  return entries;
}

}  // namespace zembra::host
