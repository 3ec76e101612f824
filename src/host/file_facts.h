#pragma once
// How long a file is, for the reports that only look at a board.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zembra::host {

// The length of the file a DOS path names, when it exists in the sense of
// file_exists (a regular file, not a dot-file).
std::optional<std::int64_t> regular_file_size(std::string_view dos_path);

}  // namespace zembra::host
