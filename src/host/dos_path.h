#pragma once
// DOS file names on a host (the vocabulary and the lookup rule are in
// dos_names.h). Each component is matched without regard to case when there
// is no exact match, and trailing blanks of a component do not count. Bytes
// become UTF-8 only here.
//
// Each function comes twice: on its own, asking the file system (a listing
// for each component not spelt exactly), and with the directory index of an
// operation that looks up many names in one directory (a swap, a sort, a
// recovery, a report). A name of the index's directory (its directory text
// followed at once by a bare name) is then resolved from the index, and the
// index is kept current with what the call did; other names are looked up as
// without it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/directory_index.h"

namespace zembra::host {

// The host path a DOS path names: existing components resolved by the lookup
// rule, the remaining ones spelled as given (trailing blanks dropped).
std::string resolve_host_path(std::string_view dos_path);
std::string resolve_host_path(DirectoryIndex& names, std::string_view dos_path);

// True when the name is a regular file (not a directory, not a dot-file).
bool file_exists(std::string_view dos_path);
bool file_exists(DirectoryIndex& names, std::string_view dos_path);

// True when anything at all is under the name: a file, a directory, a link
// (dangling or not); what would stop a rename onto it.
bool name_taken(std::string_view dos_path);
bool name_taken(DirectoryIndex& names, std::string_view dos_path);

// True when both names exist and are one regular file (two hard links).
bool same_file(std::string_view dos_a, std::string_view dos_b);
bool same_file(DirectoryIndex& names, std::string_view dos_a, std::string_view dos_b);

// The serial number (inode) of what is under the name, a file or a link
// (never followed); 0 when there is nothing or a directory. Within one
// directory it tells one file from another whatever names they move under.
std::uint64_t file_number(std::string_view dos_path);
std::uint64_t file_number(DirectoryIndex& names, std::string_view dos_path);

// file_exists and file_number from one lookup, for a swap that asks both of
// ten names.
struct FileLookup {
  bool exists = false;
  std::uint64_t number = 0;
};
FileLookup look_up_file(std::string_view dos_path);
FileLookup look_up_file(DirectoryIndex& names, std::string_view dos_path);

// Deletes a file; a missing one is "File not found".
void delete_file(std::string_view dos_path);
void delete_file(DirectoryIndex& names, std::string_view dos_path);

// Renames within a directory and never replaces: a taken target is
// "File already exists" (58), a missing source "File not found" (53).
void rename_file(std::string_view from, std::string_view to);
void rename_file(DirectoryIndex& names, std::string_view from, std::string_view to);

// The one rename that is meant to replace (a finished temporary file taking
// over the path file).
void replace_file(std::string_view from, std::string_view to);

// Makes the directory entry of a file durable (a sync of its directory; the
// index's directory is held open for it).
void sync_directory_of(std::string_view dos_path);
void sync_directory_of(DirectoryIndex& names, std::string_view dos_path);

// Where a call on a name is made: a directory handle and the name in it, or
// kHere and the whole host path. For the file code that opens names.
struct NamePlace {
  Handle dir = kHere;
  std::string name;
  DirectoryIndex* index = nullptr;               // when the name is the index's
  std::optional<DirectoryIndex::EntryId> entry;  // the index's entry, when it has one
  std::string host() const;                      // the whole host path, for errors and notes
};
NamePlace place_of(DirectoryIndex* names, std::string_view dos_path);

}  // namespace zembra::host
