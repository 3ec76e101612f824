#include "host/dos_path.h"

#include <optional>
#include <vector>

#include "host/dos_names.h"
#include "host/error.h"
#include "host/file_calls.h"
#include "host/path_util.h"
#include "host/text.h"

namespace zembra::host {
namespace {

using EntryId = DirectoryIndex::EntryId;

std::vector<std::string_view> split_components(std::string_view dos_path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= dos_path.size(); ++i) {
    if (i == dos_path.size() || is_dos_separator(dos_path[i])) {
      if (i > start) parts.push_back(dos_path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::optional<FileStatus> status_of(const std::string& host_path, Follow follow) {
  FileStatus status;
  if (system_calls().status_at(kHere, host_path.c_str(), follow, &status) != SysError::kNone) {
    return std::nullopt;
  }
  return status;
}

bool entry_exists(const std::string& host_path) {
  return status_of(host_path, Follow::kNoFollow).has_value();
}

// A name of the index's directory, resolved by the index alone.
struct Indexed {
  DirectoryIndex& index;
  std::string name;              // the entry's name, or the name as spelt
  std::optional<EntryId> entry;  // when some spelling is there
};

// When the index covers the path: its directory text followed at once by a
// bare name (no separator, not "." or "..").
std::optional<Indexed> indexed(DirectoryIndex* index, std::string_view dos_path) {
  if (index == nullptr || !index->listed()) return std::nullopt;
  const std::string& prefix = index->dos_prefix();
  if (dos_path.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view rest = dos_path.substr(prefix.size());
  if (rest.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
  const std::string_view bytes = rest.substr(0, rest.find_last_not_of(' ') + 1);
  if (bytes.empty() || bytes == "." || bytes == "..") return std::nullopt;
  std::optional<EntryId> entry = index->find(bytes);
  std::string name = entry ? std::string(index->host_name(*entry)) : cp437_to_utf8(bytes);
  return Indexed{*index, std::move(name), entry};
}

std::string resolve(DirectoryIndex* index, std::string_view dos_path) {
  if (auto in_index = indexed(index, dos_path)) {
    return join_host(in_index->index.host_dir(), in_index->name);
  }
  const bool absolute = !dos_path.empty() && is_dos_separator(dos_path.front());
  std::string host = absolute ? "/" : "";
  bool looking = true;  // false once a component is missing: nothing below it exists
  for (std::string_view part : split_components(dos_path)) {
    const std::string bytes = trim_trailing_blanks(part);
    if (bytes.empty()) continue;
    std::string name = cp437_to_utf8(bytes);
    if (looking && name != "." && name != "..") {
      if (!entry_exists(join_host(host, name))) {
        // A directory searched without an index of its own is rarely
        // searched twice: one listing, for this name.
        DirectoryIndex listing(DirectoryIndex::HostDir{host});
        const std::optional<EntryId> found = listing.find(bytes);
        if (found) {
          name = std::string(listing.host_name(*found));
        } else {
          looking = false;
        }
      }
    }
    host = join_host(host, name);
  }
  return host.empty() ? "." : host;
}

bool is_dot_name(const std::string& host_path) {
  const std::size_t slash = host_path.rfind('/');
  const std::string_view name = slash == std::string::npos
                                    ? std::string_view(host_path)
                                    : std::string_view(host_path).substr(slash + 1);
  return name.empty() || name.front() == '.';
}

bool exists_as_file(DirectoryIndex* index, std::string_view dos_path) {
  if (auto in_index = indexed(index, dos_path)) {
    return in_index->entry && in_index->index.is_file(*in_index->entry);
  }
  const std::string host = resolve(nullptr, dos_path);
  if (is_dot_name(host)) return false;
  const std::optional<FileStatus> status = status_of(host, Follow::kFollow);
  return status && status->type == FileType::kRegular;
}

bool taken(DirectoryIndex* index, std::string_view dos_path) {
  if (auto in_index = indexed(index, dos_path)) return in_index->entry.has_value();
  return entry_exists(resolve(nullptr, dos_path));
}

std::uint64_t number_of(DirectoryIndex* index, std::string_view dos_path) {
  if (auto in_index = indexed(index, dos_path)) {
    if (!in_index->entry) return 0;
    const FileType type = in_index->index.listed_type(*in_index->entry);
    const std::uint64_t number = in_index->index.number(*in_index->entry);
    if ((type == FileType::kRegular || type == FileType::kLink) && number != 0) return number;
  }
  const std::optional<FileStatus> status = status_of(resolve(index, dos_path), Follow::kNoFollow);
  if (!status || status->type == FileType::kDirectory) return 0;
  return status->number;
}

FileLookup look_up(DirectoryIndex* index, std::string_view dos_path) {
  if (auto in_index = indexed(index, dos_path)) {
    if (!in_index->entry) return {};
    const EntryId id = *in_index->entry;
    if (in_index->index.listed_type(id) == FileType::kRegular && in_index->index.number(id) != 0) {
      return {in_index->name.front() != '.', in_index->index.number(id)};
    }
  }
  // A link, a listing without types, or no index: each question on its own.
  return {exists_as_file(index, dos_path), number_of(index, dos_path)};
}

bool one_file(DirectoryIndex* index, std::string_view dos_a, std::string_view dos_b) {
  const std::optional<FileStatus> a = status_of(resolve(index, dos_a), Follow::kNoFollow);
  const std::optional<FileStatus> b = status_of(resolve(index, dos_b), Follow::kNoFollow);
  return a && b && a->type == FileType::kRegular && a->device == b->device &&
         a->number == b->number;
}

// What the index knew of a name (its type and serial number), which
// a rename carries over to the new name.
struct Known {
  FileType type = FileType::kUnknown;
  std::uint64_t number = 0;
};

Known known_of(const NamePlace& place) {
  if (place.index == nullptr || !place.entry) return {};
  return {place.index->listed_type(*place.entry), place.index->number(*place.entry)};
}

// After a call whose outcome is not known for certain, an index that holds
// the name must list its directory again.
void doubt(const NamePlace& place) {
  if (place.index != nullptr) place.index->mark_stale();
}

void delete_in(DirectoryIndex* index, std::string_view dos_path) {
  const NamePlace file = place_of(index, dos_path);
  const std::string where = "delete " + std::string(dos_path);
  SysError error = system_calls().remove(file.dir, file.name.c_str());
  // A delete reported as failed that was made all the same is made.
  if (error != SysError::kNone && error != SysError::kNotFound && !entry_exists(file.host())) {
    error = SysError::kNone;
  }
  if (error == SysError::kNone) {
    if (file.index != nullptr) file.index->remove(file.name);
    return;
  }
  doubt(file);
  if (error == SysError::kNotFound) raise_missing(file.host(), where);
  raise_for(error, where);
}

// What a name holds, looked at after a call whose answer cannot be taken at
// its word: the file's device and serial number, or nothing, or not known
// (any other failure to look, `error`).
struct Seen {
  enum class What { kFile, kNothing, kUnknown };
  What what = What::kUnknown;
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  SysError error = SysError::kNone;
  bool same_file(const Seen& other) const {
    return what == What::kFile && other.what == What::kFile && device == other.device &&
           number == other.number;
  }
};

Seen seen_at(const NamePlace& place) {
  FileStatus status;
  const SysError error =
      system_calls().status_at(place.dir, place.name.c_str(), Follow::kNoFollow, &status);
  if (error == SysError::kNone) return {Seen::What::kFile, status.device, status.number};
  return {error == SysError::kNotFound ? Seen::What::kNothing : Seen::What::kUnknown, 0, 0, error};
}

// The rename of a file system that cannot rename without replacing: a hard
// link, which fails on a taken name just the same, then the old name
// removed. Should the program die between the two, both names hold the
// file; recovery knows that state. A network share can answer a call it made
// with a failure (an unlink retransmitted is answered "no such file"), so
// after every failure the names decide what happened, and a name is removed
// only while another name is seen to hold the same file: no unlink here ever
// takes a file's last name. `both_left` is set when both names may hold the
// file.
SysError rename_by_link(const NamePlace& source, const NamePlace& target, bool& both_left) {
  const SystemCalls& calls = system_calls();
  const Seen file = seen_at(source);
  if (file.what == Seen::What::kNothing) return SysError::kNotFound;
  if (file.what != Seen::What::kFile) return file.error;
  if (const SysError linked =
          calls.link(source.dir, source.name.c_str(), target.dir, target.name.c_str());
      linked != SysError::kNone && !seen_at(target).same_file(file)) {
    return linked;
  }
  // Both names hold the file, whatever the link answered.
  const SysError unlinked = calls.remove(source.dir, source.name.c_str());
  if (unlinked == SysError::kNone) return SysError::kNone;
  const Seen old_name = seen_at(source);
  const Seen new_name = seen_at(target);
  if (old_name.what == Seen::What::kNothing && new_name.same_file(file)) return SysError::kNone;
  // The old name still holds the file: the new one goes again. Names that
  // show neither outcome are left as they stand.
  if (old_name.same_file(file) && new_name.same_file(file) &&
      (calls.remove(target.dir, target.name.c_str()) == SysError::kNone ||
       seen_at(target).what == Seen::What::kNothing)) {
    return unlinked;
  }
  both_left = true;
  return unlinked;
}

void rename_in(DirectoryIndex* index, std::string_view from, std::string_view to) {
  // A sort makes thousands of renames: the words for an error are made only
  // for one.
  const auto where = [from, to] {
    return "rename " + std::string(from) + " to " + std::string(to);
  };
  const NamePlace source = place_of(index, from);
  const NamePlace target = place_of(index, to);
  const SystemCalls& calls = system_calls();
  SysError error = calls.rename(source.dir, source.name.c_str(), target.dir, target.name.c_str(),
                                RenameMode::kNoReplace);
  bool by_link = false;
  bool both_left = false;
  if (error == SysError::kUnsupported) {
    by_link = true;
    error = rename_by_link(source, target, both_left);
  }
  // A network share can report a failure for a rename it made: what counts is
  // what the names show afterwards.
  if (!by_link && error != SysError::kNone && error != SysError::kNotFound &&
      error != SysError::kExists && !entry_exists(source.host()) && entry_exists(target.host())) {
    error = SysError::kNone;
  }
  if (both_left) {
    doubt(source);
    doubt(target);
    // Both names stay on one file: say so rather than pretend nothing
    // happened.
    raise_for(error, where() + " (both names are left on the file)");
  }
  if (error == SysError::kNone) {
    const Known known = known_of(source);
    if (source.index != nullptr) source.index->remove(source.name);
    if (target.index != nullptr) target.index->add(target.name, known.type, known.number);
    return;
  }
  doubt(source);
  doubt(target);
  if (error == SysError::kNotFound) {
    if (!is_directory(parent_of(source.host())) || !is_directory(parent_of(target.host()))) {
      raise(Err::kPathNotFound, where());
    }
    raise(Err::kFileNotFound, where());
  }
  raise_for(error, where());
}

// A sync of an open directory. Some file systems cannot sync a directory;
// the rename itself stands.
void sync_handle(Handle dir, const std::string& where) {
  const SysError error = system_calls().sync(dir, SyncDepth::kAll);
  if (error != SysError::kNone && error != SysError::kUnsupported) raise_for(error, where);
}

void sync_in(DirectoryIndex* index, std::string_view dos_path) {
  const auto where = [dos_path] { return "sync " + std::string(dos_path); };
  if (auto in_index = indexed(index, dos_path)) {
    sync_handle(in_index->index.handle(), where());
    return;
  }
  const std::string dir = parent_of(resolve(nullptr, dos_path));
  Handle opened = kNoHandle;
  const SysError error =
      system_calls().open(kHere, dir.c_str(), kOpenRead | kOpenDirectory, 0, &opened);
  if (error != SysError::kNone) {
    raise_for(error == SysError::kNotFound ? SysError::kNotADirectory : error, where());
  }
  const OpenHandle held(opened);
  sync_handle(held.get(), where());
}

}  // namespace

std::string NamePlace::host() const {
  return index != nullptr ? join_host(index->host_dir(), name) : name;
}

NamePlace place_of(DirectoryIndex* names, std::string_view dos_path) {
  if (auto in_index = indexed(names, dos_path)) {
    return {in_index->index.handle(), std::move(in_index->name), &in_index->index, in_index->entry};
  }
  return {kHere, resolve(nullptr, dos_path), nullptr, std::nullopt};
}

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
  const std::string_view part = dos_directory_part(dos_dir);
  if (part.empty()) return "";
  return resolve(nullptr, part);
}

bool is_directory(const std::string& host_path) {
  const std::optional<FileStatus> status = status_of(host_path, Follow::kFollow);
  return status && status->type == FileType::kDirectory;
}

std::string resolve_host_path(std::string_view dos_path) {
  return resolve(nullptr, dos_path);
}
std::string resolve_host_path(DirectoryIndex& names, std::string_view dos_path) {
  return resolve(&names, dos_path);
}

bool file_exists(std::string_view dos_path) {
  return exists_as_file(nullptr, dos_path);
}
bool file_exists(DirectoryIndex& names, std::string_view dos_path) {
  return exists_as_file(&names, dos_path);
}

bool name_taken(std::string_view dos_path) {
  return taken(nullptr, dos_path);
}
bool name_taken(DirectoryIndex& names, std::string_view dos_path) {
  return taken(&names, dos_path);
}

bool same_file(std::string_view dos_a, std::string_view dos_b) {
  return one_file(nullptr, dos_a, dos_b);
}
bool same_file(DirectoryIndex& names, std::string_view dos_a, std::string_view dos_b) {
  return one_file(&names, dos_a, dos_b);
}

std::uint64_t file_number(std::string_view dos_path) {
  return number_of(nullptr, dos_path);
}
std::uint64_t file_number(DirectoryIndex& names, std::string_view dos_path) {
  return number_of(&names, dos_path);
}

FileLookup look_up_file(std::string_view dos_path) {
  return look_up(nullptr, dos_path);
}
FileLookup look_up_file(DirectoryIndex& names, std::string_view dos_path) {
  return look_up(&names, dos_path);
}

void delete_file(std::string_view dos_path) {
  delete_in(nullptr, dos_path);
}
void delete_file(DirectoryIndex& names, std::string_view dos_path) {
  delete_in(&names, dos_path);
}

void rename_file(std::string_view from, std::string_view to) {
  rename_in(nullptr, from, to);
}
void rename_file(DirectoryIndex& names, std::string_view from, std::string_view to) {
  rename_in(&names, from, to);
}

void replace_file(std::string_view from, std::string_view to) {
  const std::string where = "replace " + std::string(to);
  const std::string source = resolve(nullptr, from);
  const std::string target = resolve(nullptr, to);
  const SysError error =
      system_calls().rename(kHere, source.c_str(), kHere, target.c_str(), RenameMode::kReplace);
  if (error == SysError::kNone) return;
  if (error == SysError::kNotFound) raise_missing(source, where);
  raise_for(error, where);
}

void sync_directory_of(std::string_view dos_path) {
  sync_in(nullptr, dos_path);
}
void sync_directory_of(DirectoryIndex& names, std::string_view dos_path) {
  sync_in(&names, dos_path);
}

}  // namespace zembra::host
