#pragma once
// The path file, ZCONFIG.CFG in the current directory or the one --config
// names: the three directory lines.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zembra::board {

inline constexpr std::string_view kPathFileName = "ZCONFIG.CFG";
// Three directory lines take a few hundred bytes; anything much longer is no
// path file of ours, and is not read.
inline constexpr std::size_t kPathFileMostBytes = 8192;

struct PathLines {
  std::string spitfire;
  std::string message;
  std::string circuitnet;
};

// Each takes the path file's DOS path: ZCONFIG.CFG in the current directory
// unless --config names another.
bool path_file_present(std::string_view dos_path = kPathFileName);
// The first three lines as they stand; fewer is "Input past end of file".
// A link of another user's, anything but a plain file, or a file of more
// than kPathFileMostBytes is refused with a run-time error naming it.
PathLines read_path_file(std::string_view dos_path = kPathFileName);
// Written whole (temporary file, then renamed over the old one), so a failed
// write leaves the old file as it was; once renamed the new file stays, and a
// failed sync of its directory is still raised.
void write_path_file(const PathLines& lines, std::string_view dos_path = kPathFileName);
void delete_path_file(std::string_view dos_path = kPathFileName);  // when present

}  // namespace zembra::board
