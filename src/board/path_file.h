#pragma once
// ZCONFIG.CFG in the current directory: the three directory lines.
#include <array>
#include <string>
#include <string_view>

namespace zembra::board {

inline constexpr std::string_view kPathFileName = "ZCONFIG.CFG";

struct PathLines {
  std::string spitfire;
  std::string message;
  std::string circuitnet;
};

bool path_file_present();
// The first three lines as they stand; fewer is "Input past end of file".
PathLines read_path_file();
// The same from a path file of another name.
PathLines read_path_file(std::string_view dos_path);
// Written whole (temporary file, then renamed over the old one), so a failed
// write leaves the old file as it was; once renamed the new file stays, and a
// failed sync of its directory is still raised.
void write_path_file(const PathLines& lines);
void delete_path_file();  // when present

}  // namespace zembra::board
