#include "host/dos_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "host/directory_index.h"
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

// A directory searched without an index in force is rarely searched twice,
// so plain ASCII names, which read the same in both code pages, are compared
// without decoding, and names of another length are passed over before
// anything is folded.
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

// The directory part and the name of a host path, the directory spelt as a
// walk spells it ("" for the current directory).
std::pair<std::string, std::string> split_parent(const std::string& host_path) {
  const std::size_t slash = host_path.rfind('/');
  if (slash == std::string::npos) return {"", host_path};
  return {slash == 0 ? "/" : host_path.substr(0, slash), host_path.substr(slash + 1)};
}

// The entry of dir whose name equals the wanted bytes without regard to case
// and trailing blanks; the first in byte order when there are several.
std::optional<std::string> find_without_case(const std::string& dir, std::string_view wanted) {
  const std::string key = upper_cp437(trim_trailing_blanks(wanted));
  DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
  if (stream == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(stream)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || !matches_without_case(name, key)) continue;
    if (!best || compare_bytes(name, *best) < 0) best = name;
  }
  closedir(stream);
  return best;
}

// The host path of a name in a directory as a walk spells it.
std::string in_directory(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir == "/") return "/" + name;
  return dir + "/" + name;
}

// A name of the indexed directory, resolved by the index alone.
struct Indexed {
  Index& index;
  std::string name;                   // the entry's name, or the name as spelt
  std::optional<Index::Entry> entry;  // the entry, when some spelling is there
  std::string host_path() const { return in_directory(index.host_dir(), name); }
};

// When the index in force covers the path: its directory text followed at
// once by a bare name (no separator, not "." or "..").
std::optional<Indexed> indexed(std::string_view dos_path) {
  Index* index = index_in_force();
  if (index == nullptr) return std::nullopt;
  const std::string& prefix = index->dos_prefix();
  if (dos_path.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view rest = dos_path.substr(prefix.size());
  if (rest.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
  const std::string_view bytes = rest.substr(0, rest.find_last_not_of(' ') + 1);
  if (bytes.empty() || bytes == "." || bytes == "..") return std::nullopt;
  std::optional<Index::Entry> entry = index->find(bytes);
  std::string name = entry ? entry->name : cp437_to_utf8(bytes);
  return Indexed{*index, std::move(name), std::move(entry)};
}

// Where a host call finds a name: in the indexed directory, its descriptor
// and the entry's name; elsewhere the whole host path. host() is the whole
// host path either way, as the seams and the notes know it; a sort's
// thousands of renames need it only for an error or a test seam.
struct Place {
  int dir = AT_FDCWD;
  std::string name;
  Index* index = nullptr;
  unsigned char type = DT_UNKNOWN;  // the listing's word, when indexed
  std::uint64_t number = 0;         // the listing's file serial number, when indexed
  std::string host() const {
    return index != nullptr ? in_directory(index->host_dir(), name) : name;
  }
};

Place place_of(std::string_view dos_path) {
  if (auto in_index = indexed(dos_path)) {
    const unsigned char type =
        in_index->entry ? in_index->entry->type : static_cast<unsigned char>(DT_UNKNOWN);
    const std::uint64_t number = in_index->entry ? in_index->entry->number : 0;
    return {in_index->index.fd(), std::move(in_index->name), &in_index->index, type, number};
  }
  return {AT_FDCWD, resolve_host_path(dos_path), nullptr, DT_UNKNOWN};
}

// A rename made: the index in force forgets the old name, and the new one
// keeps what it knew of the old one (its type and serial number). A place
// found through the index is noted there at once, without taking its path
// apart; a sort makes thousands of renames.
void note_renamed(const Place& source, const Place& target) {
  if (source.index != nullptr) {
    source.index->remove(source.name);
  } else {
    note_removed(source.host());
  }
  if (target.index != nullptr) {
    target.index->add(target.name, source.type, source.number);
    return;
  }
  const auto [dir, name] = split_parent(target.host());
  if (Index* index = index_of(dir)) index->add(name, source.type, source.number);
}

// After a call whose outcome is not known for certain, an index that holds
// the name must list its directory again.
void doubt(const Place& place) {
  if (place.index != nullptr) place.index->mark_stale();
}

}  // namespace

void raise_missing(const std::string& host_path, std::string where) {
  raise(is_directory(parent_of(host_path)) ? Err::kFileNotFound : Err::kPathNotFound,
        std::move(where));
}

std::string parent_of(const std::string& host_path) {
  const std::size_t slash = host_path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host_path.substr(0, slash);
}

std::string host_directory_of(std::string_view dos_dir) {
  const std::size_t last = dos_dir.find_last_of("/\\");
  if (last == std::string_view::npos) return "";
  return resolve_host_path(dos_dir.substr(0, last + 1));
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
  if (auto in_index = indexed(dos_path)) return in_index->host_path();
  const bool absolute = !dos_path.empty() && is_separator(dos_path.front());
  std::string host = absolute ? "/" : "";
  bool looking = true;  // false once a component is missing: nothing below it exists
  for (std::string_view part : split_components(dos_path)) {
    const std::string bytes = trim_trailing_blanks(part);
    if (bytes.empty()) continue;
    std::string name = cp437_to_utf8(bytes);
    if (looking && name != "." && name != "..") {
      std::optional<std::string> found;
      if (Index* index = index_of(host)) {
        if (auto entry = index->find(bytes)) found = entry->name;
      } else if (entry_exists(join(host, name))) {
        found = name;
      } else {
        found = find_without_case(host, bytes);
      }
      if (found) {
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
  std::string host;
  if (auto in_index = indexed(dos_path)) {
    if (!in_index->entry || in_index->name.front() == '.') return false;
    // The listing's word on the type, when it gave one a link cannot change.
    if (in_index->entry->type == DT_REG) return true;
    if (in_index->entry->type != DT_LNK && in_index->entry->type != DT_UNKNOWN) return false;
    host = in_index->host_path();
  } else {
    host = resolve_host_path(dos_path);
    const std::size_t slash = host.rfind('/');
    const std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
    if (name.empty() || name.front() == '.') return false;
  }
  struct stat info {};
  return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool name_taken(std::string_view dos_path) {
  if (auto in_index = indexed(dos_path)) return in_index->entry.has_value();
  return entry_exists(resolve_host_path(dos_path));
}

bool same_file(std::string_view dos_a, std::string_view dos_b) {
  struct stat a {};
  struct stat b {};
  return lstat(resolve_host_path(dos_a).c_str(), &a) == 0 &&
         lstat(resolve_host_path(dos_b).c_str(), &b) == 0 && S_ISREG(a.st_mode) &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::uint64_t file_number(std::string_view dos_path) {
  if (auto in_index = indexed(dos_path)) {
    if (!in_index->entry) return 0;
    const unsigned char type = in_index->entry->type;
    if ((type == DT_REG || type == DT_LNK) && in_index->entry->number != 0) {
      return in_index->entry->number;
    }
  }
  struct stat info {};
  if (lstat(resolve_host_path(dos_path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return 0;
  return static_cast<std::uint64_t>(info.st_ino);
}

FileLookup look_up_file(std::string_view dos_path) {
  if (auto in_index = indexed(dos_path)) {
    if (!in_index->entry) return {};
    if (in_index->entry->type == DT_REG && in_index->entry->number != 0) {
      return {in_index->name.front() != '.', in_index->entry->number};
    }
  }
  // A link, a listing without types, or no index: each question on its own.
  return {file_exists(dos_path), file_number(dos_path)};
}

void delete_file(std::string_view dos_path) {
  const Place file = place_of(dos_path);
  const std::string where = "delete " + std::string(dos_path);
  check_fault(FaultOp::kUnlink, where);
  power_loss::before_delete(file.host());
  int result = unlinkat(file.dir, file.name.c_str(), 0);
  if (result == 0 && fault_after(FaultOp::kUnlink)) {
    result = -1;
    errno = EIO;
  }
  const int error_number = errno;
  // A delete reported as failed that was made all the same is made.
  if (result != 0 && error_number != ENOENT && !entry_exists(file.host())) result = 0;
  if (result == 0) {
    note_removed(file.host());
    return;
  }
  doubt(file);
  if (error_number == ENOENT) raise_missing(file.host(), where);
  raise_from_errno(error_number, where);
}

void rename_file(std::string_view from, std::string_view to) {
  // A sort makes thousands of renames: the words for an error are made only
  // for one.
  const auto where = [from, to] {
    return "rename " + std::string(from) + " to " + std::string(to);
  };
  check_fault_described(FaultOp::kRename, where);
  const Place source = place_of(from);
  const Place target = place_of(to);
  if (power_loss::recording()) power_loss::before_rename(source.host(), target.host());
  int result =
      renameat2(source.dir, source.name.c_str(), target.dir, target.name.c_str(), RENAME_NOREPLACE);
  if (result == 0 && fault_after(FaultOp::kRename)) {
    result = -1;
    errno = EIO;
  }
  if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // The file system cannot rename without replacing: a hard link fails on a
    // taken name just the same, and the old name is removed only after it.
    // Should the program die between the two, both names hold the file;
    // recovery knows that state.
    result = linkat(source.dir, source.name.c_str(), target.dir, target.name.c_str(), 0);
    if (result == 0 && unlinkat(source.dir, source.name.c_str(), 0) != 0) {
      const int error_number = errno;
      doubt(source);
      doubt(target);
      if (unlinkat(target.dir, target.name.c_str(), 0) != 0) {
        // Both names stay on one file: say so rather than pretend nothing
        // happened.
        raise_from_errno(error_number, where() + " (both names are left on the file)");
      }
      raise_from_errno(error_number, where());
    }
  }
  const int error_number = errno;
  // A network share can report a failure for a rename it made: what counts is
  // what the names show afterwards.
  if (result != 0 && error_number != ENOENT && error_number != EEXIST &&
      !entry_exists(source.host()) && entry_exists(target.host())) {
    result = 0;
  }
  if (result == 0) {
    note_renamed(source, target);
    return;
  }
  doubt(source);
  doubt(target);
  if (error_number == ENOENT) {
    if (!is_directory(parent_of(source.host())) || !is_directory(parent_of(target.host()))) {
      raise(Err::kPathNotFound, where());
    }
    raise(Err::kFileNotFound, where());
  }
  raise_from_errno(error_number, where());
}

void note_created(const std::string& host_path) {
  const auto [dir, name] = split_parent(host_path);
  if (Index* index = index_of(dir)) index->add(name, DT_UNKNOWN, 0);
}

void note_removed(const std::string& host_path) {
  const auto [dir, name] = split_parent(host_path);
  if (Index* index = index_of(dir)) index->remove(name);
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

namespace {

// fsync of an open directory, through the seams: 0, or the errno. Some file
// systems cannot sync a directory (EINVAL); the rename itself stands.
int fsync_directory(int fd, const std::string& dir) {
  int result = fsync(fd);
  if (result == 0) power_loss::synced_directory(dir);
  if (result == 0 && fault_after(FaultOp::kSync)) {
    result = -1;
    errno = EIO;
  }
  return result == 0 || errno == EINVAL ? 0 : errno;
}

}  // namespace

void sync_host_directory(const std::string& dir, const std::string& where) {
  check_fault(FaultOp::kSync, where);
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) raise_from_errno(errno == ENOENT ? ENOTDIR : errno, where);
  const int error_number = fsync_directory(fd, dir);
  close(fd);
  if (error_number != 0) raise_from_errno(error_number, where);
}

void replace_file(std::string_view from, std::string_view to) {
  replace_host_file(resolve_host_path(from), resolve_host_path(to), "replace " + std::string(to));
}

void sync_directory_of(std::string_view dos_path) {
  const auto where = [dos_path] { return "sync " + std::string(dos_path); };
  if (auto in_index = indexed(dos_path)) {
    // The indexed directory is held open for its syncs.
    check_fault_described(FaultOp::kSync, where);
    const int error_number =
        fsync_directory(in_index->index.fd(), parent_of(in_index->host_path()));
    if (error_number != 0) raise_from_errno(error_number, where());
    return;
  }
  sync_host_directory(parent_of(resolve_host_path(dos_path)), where());
}

}  // namespace zembra::host
