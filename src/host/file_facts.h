#pragma once
// What a directory holds and how long a file is, for the reports that only
// look at a board.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zembra::host {

// The length of the file a DOS path names, when it exists in the sense of
// file_exists (a regular file, not a dot-file).
std::optional<std::int64_t> regular_file_size(std::string_view dos_path);

struct DirectoryEntry {
  std::string name;  // as the host spells it
  bool regular_file = false;
  std::int64_t size = -1;  // regular files only
};

// Every entry of the directory a directory text names (a plain prefix: the
// directory names put after it land in), "." and ".." left out.
std::vector<DirectoryEntry> list_directory(std::string_view dos_dir);

}  // namespace zembra::host
