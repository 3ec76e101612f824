#include "host/dos_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "host/error.h"
#include "host/faults.h"
#include "host/path_util.h"
#include "host/power_loss.h"
#include "host/text.h"

namespace zembra::host {
namespace {

bool is_separator(char c) {
  return c == '/' || c == '\\';
}

std::vector<std::string_view> split_components(std::string_view dos_path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= dos_path.size(); ++i) {
    if (i == dos_path.size() || is_separator(dos_path[i])) {
      if (i > start) parts.push_back(dos_path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir == "/") return "/" + name;
  return dir + "/" + name;
}

bool entry_exists(const std::string& host_path) {
  struct stat info {};
  return lstat(host_path.c_str(), &info) == 0;
}

bool printable_ascii(std::string_view name) {
  for (char c : name) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// A message directory holds thousands of names and every missing one is
// searched for, so plain ASCII names, which read the same in both code pages,
// are compared without decoding, and names of another length are passed over
// before anything is folded.
bool matches_without_case(const std::string& name, const std::string& key) {
  if (printable_ascii(name)) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] == ' ') --end;
    if (end != key.size()) return false;
    for (std::size_t i = 0; i < end; ++i) {
      if (upper_cp437(static_cast<std::uint8_t>(name[i])) != static_cast<std::uint8_t>(key[i])) {
        return false;
      }
    }
    return true;
  }
  const auto bytes = utf8_to_cp437(name);
  return bytes && upper_cp437(trim_trailing_blanks(*bytes)) == key;
}

struct Listing {
  std::string dir;
  std::vector<std::string> names;
};
Listing* active_listing = nullptr;

std::string listing_key(const std::string& dir) {
  return dir.empty() ? "." : dir;
}

bool read_names(const std::string& dir, std::vector<std::string>& names) {
  DIR* stream = opendir(listing_key(dir).c_str());
  if (stream == nullptr) return false;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(stream);
  return true;
}

std::pair<std::string, std::string> split_parent(const std::string& host_path) {
  const std::size_t slash = host_path.rfind('/');
  if (slash == std::string::npos) return {".", host_path};
  return {parent_of(host_path), host_path.substr(slash + 1)};
}

Listing* listing_for(const std::string& dir) {
  return active_listing != nullptr && active_listing->dir == listing_key(dir) ? active_listing
                                                                              : nullptr;
}

// The entry of dir whose name equals the wanted bytes without regard to case
// and trailing blanks; the first in byte order when there are several.
std::optional<std::string> find_without_case(const std::string& dir, std::string_view wanted) {
  const std::string key = upper_cp437(trim_trailing_blanks(wanted));
  std::vector<std::string> read;
  const std::vector<std::string>* names = nullptr;
  if (const Listing* listing = listing_for(dir)) {
    names = &listing->names;
  } else if (read_names(dir, read)) {
    names = &read;
  } else {
    return std::nullopt;
  }
  std::optional<std::string> best;
  for (const std::string& name : *names) {
    if (!matches_without_case(name, key)) continue;
    if (!best || compare_bytes(name, *best) < 0) best = name;
  }
  return best;
}

void raise_missing(const std::string& host_path, std::string where) {
  raise(is_directory(parent_of(host_path)) ? Err::kFileNotFound : Err::kPathNotFound,
        std::move(where));
}

}  // namespace

std::string parent_of(const std::string& host_path) {
  const std::size_t slash = host_path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host_path.substr(0, slash);
}

bool is_directory(const std::string& host_path) {
  struct stat info {};
  return stat(host_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Err error_for_errno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return Err::kFileNotFound;
    case ENOTDIR:
      return Err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return Err::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return Err::kDiskFull;
    case EEXIST:
      return Err::kFileAlreadyExists;
    case EXDEV:
      return Err::kRenameAcrossDisks;
    case EMFILE:
    case ENFILE:
      return Err::kTooManyFiles;
    case EIO:
      return Err::kDeviceIOError;
    default:
      return Err::kPathFileAccessError;
  }
}

void raise_from_errno(int error_number, std::string where) {
  raise(error_for_errno(error_number), std::move(where));
}

std::string resolve_host_path(std::string_view dos_path) {
  const bool absolute = !dos_path.empty() && is_separator(dos_path.front());
  std::string host = absolute ? "/" : "";
  bool looking = true;  // false once a component is missing: nothing below it exists
  for (std::string_view part : split_components(dos_path)) {
    const std::string bytes = trim_trailing_blanks(part);
    if (bytes.empty()) continue;
    std::string name = cp437_to_utf8(bytes);
    if (looking && name != "." && name != ".." && !entry_exists(join(host, name))) {
      if (auto found = find_without_case(host, bytes)) {
        name = *found;
      } else {
        looking = false;
      }
    }
    host = join(host, name);
  }
  return host.empty() ? "." : host;
}

bool file_exists(std::string_view dos_path) {
  const std::string host = resolve_host_path(dos_path);
  const std::size_t slash = host.rfind('/');
  const std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
  if (name.empty() || name.front() == '.') return false;
  struct stat info {};
  return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool name_taken(std::string_view dos_path) {
  return entry_exists(resolve_host_path(dos_path));
}

bool same_file(std::string_view dos_a, std::string_view dos_b) {
  struct stat a {};
  struct stat b {};
  return lstat(resolve_host_path(dos_a).c_str(), &a) == 0 &&
         lstat(resolve_host_path(dos_b).c_str(), &b) == 0 && S_ISREG(a.st_mode) &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void delete_file(std::string_view dos_path) {
  const std::string host = resolve_host_path(dos_path);
  const std::string where = "delete " + std::string(dos_path);
  check_fault(FaultOp::kUnlink, where);
  power_loss::before_delete(host);
  int result = unlink(host.c_str());
  if (result == 0 && fault_after(FaultOp::kUnlink)) {
    result = -1;
    errno = EIO;
  }
  const int error_number = errno;
  // A delete reported as failed that was made all the same is made.
  if (result != 0 && error_number != ENOENT && !entry_exists(host)) result = 0;
  if (result == 0) {
    note_removed(host);
    return;
  }
  if (error_number == ENOENT) raise_missing(host, where);
  raise_from_errno(error_number, where);
}

void rename_file(std::string_view from, std::string_view to) {
  const std::string where = "rename " + std::string(from) + " to " + std::string(to);
  check_fault(FaultOp::kRename, where);
  const std::string source = resolve_host_path(from);
  const std::string target = resolve_host_path(to);
  power_loss::before_rename(source, target);
  int result = renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  if (result == 0 && fault_after(FaultOp::kRename)) {
    result = -1;
    errno = EIO;
  }
  if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // The file system cannot rename without replacing: a hard link fails on a
    // taken name just the same, and the old name is removed only after it.
    // Should the program die between the two, both names hold the file;
    // recovery knows that state.
    result = link(source.c_str(), target.c_str());
    if (result == 0 && unlink(source.c_str()) != 0) {
      const int error_number = errno;
      if (unlink(target.c_str()) != 0) {
        // Both names stay on one file: say so rather than pretend nothing
        // happened.
        raise_from_errno(error_number, where + " (both names are left on the file)");
      }
      raise_from_errno(error_number, where);
    }
  }
  const int error_number = errno;
  // A network share can report a failure for a rename it made: what counts is
  // what the names show afterwards.
  if (result != 0 && error_number != ENOENT && error_number != EEXIST && !entry_exists(source) &&
      entry_exists(target)) {
    result = 0;
  }
  if (result == 0) {
    note_removed(source);
    note_created(target);
    return;
  }
  if (error_number == ENOENT) {
    if (!is_directory(parent_of(source)) || !is_directory(parent_of(target))) {
      raise(Err::kPathNotFound, where);
    }
    raise(Err::kFileNotFound, where);
  }
  raise_from_errno(error_number, where);
}

void note_created(const std::string& host_path) {
  const auto [dir, name] = split_parent(host_path);
  if (Listing* listing = listing_for(dir)) {
    if (std::find(listing->names.begin(), listing->names.end(), name) == listing->names.end()) {
      listing->names.push_back(name);
    }
  }
}

void note_removed(const std::string& host_path) {
  const auto [dir, name] = split_parent(host_path);
  if (Listing* listing = listing_for(dir)) std::erase(listing->names, name);
}

DirectoryListing::DirectoryListing(std::string_view dos_dir) {
  if (active_listing != nullptr) return;
  auto listing = std::make_unique<Listing>();
  // The directory is a plain prefix: it is where a name put after it lands,
  // spelled as lookups of such names see it.
  listing->dir = listing_key(parent_of(resolve_host_path(std::string(dos_dir) + "x")));
  if (!read_names(listing->dir, listing->names)) return;
  active_listing = listing.release();
  active_ = true;
}

DirectoryListing::~DirectoryListing() {
  if (!active_) return;
  delete active_listing;
  active_listing = nullptr;
}

void replace_host_file(const std::string& from, const std::string& to, const std::string& where) {
  check_fault(FaultOp::kRename, where);
  power_loss::before_rename(from, to);
  if (std::rename(from.c_str(), to.c_str()) == 0) {
    note_removed(from);
    note_created(to);
    return;
  }
  const int error_number = errno;
  if (error_number == ENOENT) raise_missing(from, where);
  raise_from_errno(error_number, where);
}

void sync_host_directory(const std::string& dir, const std::string& where) {
  check_fault(FaultOp::kSync, where);
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) raise_from_errno(errno == ENOENT ? ENOTDIR : errno, where);
  int result = fsync(fd);
  if (result == 0) power_loss::synced_directory(dir);
  if (result == 0 && fault_after(FaultOp::kSync)) {
    result = -1;
    errno = EIO;
  }
  const int error_number = errno;
  close(fd);
  // Some file systems cannot sync a directory; the rename itself stands.
  if (result != 0 && error_number != EINVAL) raise_from_errno(error_number, where);
}

void replace_file(std::string_view from, std::string_view to) {
  replace_host_file(resolve_host_path(from), resolve_host_path(to), "replace " + std::string(to));
}

void sync_directory_of(std::string_view dos_path) {
  sync_host_directory(parent_of(resolve_host_path(dos_path)), "sync " + std::string(dos_path));
}

}  // namespace zembra::host
