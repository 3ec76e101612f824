#pragma once
// Helpers the file code shares on host paths (already resolved, UTF-8).
#include <string>
#include <string_view>

#include "host/error.h"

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
// The error table's entry for an errno value (ENOENT is "File not found";
// callers that know the directory is missing raise "Path not found").
Err error_for_errno(int error_number);
// Keep the directory index in force up to date with what this program did.
void note_created(const std::string& host_path);
void note_removed(const std::string& host_path);
// replace_file and sync_directory_of on host paths, fault seam included.
void replace_host_file(const std::string& from, const std::string& to, const std::string& where);
void sync_host_directory(const std::string& dir, const std::string& where);

}  // namespace zembra::host
