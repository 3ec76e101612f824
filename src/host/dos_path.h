#pragma once
// DOS file names on a POSIX host. A DOS path is the directory text followed
// at once by the bare name (a plain prefix); backslash and slash both separate,
// a leading separator is the root. Each component is matched without regard to
// case (the CP437 upper-case rule) when there is no exact match, and trailing
// blanks of a component do not count. Bytes become UTF-8 only here.
#include <cstdint>
#include <string>
#include <string_view>

namespace zembra::host {

// The host path a DOS path names: existing components resolved by the lookup
// rule above, the remaining ones spelled as given (trailing blanks dropped).
std::string resolve_host_path(std::string_view dos_path);

// True when the name is a regular file (not a directory, not a dot-file).
bool file_exists(std::string_view dos_path);

// True when anything at all is under the name: a file, a directory, a link
// (dangling or not); what would stop a rename onto it.
bool name_taken(std::string_view dos_path);

// True when both names exist and are one regular file (two hard links).
bool same_file(std::string_view dos_a, std::string_view dos_b);

// The serial number (inode) of what is under the name, a file or a link
// (never followed); 0 when there is nothing or a directory. Within one
// directory it tells one file from another whatever names they move under.
std::uint64_t file_number(std::string_view dos_path);

// file_exists and file_number from one lookup, for a swap that asks both of
// ten names.
struct FileLookup {
  bool exists = false;
  std::uint64_t number = 0;
};
FileLookup look_up_file(std::string_view dos_path);

// Deletes a file; a missing one is "File not found".
void delete_file(std::string_view dos_path);

// Renames within a directory and never replaces: a taken target is
// "File already exists" (58), a missing source "File not found" (53).
void rename_file(std::string_view from, std::string_view to);

// The one rename that is meant to replace (a finished temporary file taking
// over the path file).
void replace_file(std::string_view from, std::string_view to);

// Makes the directory entry of a file durable (fsync of its directory).
void sync_directory_of(std::string_view dos_path);

// One index of a directory for an operation that looks up many names there
// (a swap, a whole sort, a recovery): a hash from the case-blind, blank-trimmed
// name to the names present, built by one listing when the index is made and
// kept current by this program's own renames, creates and deletes. While it
// is in force a name in that directory (the directory text followed at once
// by a bare name) is resolved from it, without a look at the file system per
// component, and the directory stays open for its syncs. Only one is in force
// at a time: one made while another is (a swap inside a sort) uses the outer
// one and changes nothing.
class DirectoryIndex {
 public:
  explicit DirectoryIndex(std::string_view dos_dir);
  ~DirectoryIndex();
  DirectoryIndex(const DirectoryIndex&) = delete;
  DirectoryIndex& operator=(const DirectoryIndex&) = delete;

 private:
  bool owner_ = false;
};

// Maps an errno value from a host call to the error table.
[[noreturn]] void raise_from_errno(int error_number, std::string where);

}  // namespace zembra::host
