#pragma once
// Helpers the file code shares on host paths (already resolved, UTF-8).
#include <string>
#include <string_view>

namespace zembra::host {

// The directory part of a host path ("." when there is none).
std::string parent_of(const std::string& host_path);
// The directory a directory text names (a plain prefix: where a name put
// after it lands), as a walk of its components spells it ("" for the
// current directory). Nothing after the last separator is looked up.
std::string host_directory_of(std::string_view dos_dir);
bool is_directory(const std::string& host_path);
// For a name that is not there: "File not found" when its directory is,
// "Path not found" when not.
[[noreturn]] void raise_missing(const std::string& host_path, std::string where);

}  // namespace zembra::host
