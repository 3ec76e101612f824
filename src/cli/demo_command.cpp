#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

#include "board/path_file.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "host/text.h"
#include "mkboard/board.h"

namespace zembra::cli {
namespace {

namespace fs = std::filesystem;

// A board is written only where it cannot mix with somebody's files.
bool new_or_empty(const fs::path& dir) {
  std::error_code error;
  const fs::file_status status = fs::status(dir, error);
  if (status.type() == fs::file_type::not_found) return true;
  return fs::is_directory(status) && fs::is_empty(dir, error) && !error;
}

// The path file holds code page 437, as the BBS's own programs read it.
std::optional<std::string> dos_text(const fs::path& path) {
  return host::utf8_to_cp437(path.string());
}

// The directory as a shell takes it, quoted when it holds more than plain
// name characters, so that the command shown can be pasted as it stands.
std::string for_the_shell(const std::string& dir) {
  const bool plain = std::all_of(dir.begin(), dir.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '.' || c == '_' ||
           c == '-';
  });
  if (plain) return dir;
  std::string quoted = "'";
  for (char c : dir) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

int demo_command(const Options& options, const Console& console) {
  const fs::path dir = fs::absolute(options.dir).lexically_normal();
  const std::optional<std::string> dir_text = dos_text(dir);
  if (!dir_text) {
    console.complain("the directory's name cannot be written in code page 437.");
    return kUsage;
  }
  if (!new_or_empty(dir)) {
    console.complain(*dir_text + " is not an empty directory; the demo board is written only" +
                     " into a new or empty one.");
    return kRefused;
  }
  mkboard::BoardSpec spec = mkboard::demo_board();
  spec.write_path_file = false;
  const std::vector<std::string> lines = mkboard::path_lines(dir, spec);
  const std::string path_file = *dos_text(dir / board::kPathFileName);
  try {
    mkboard::write_board(dir, spec);
  } catch (const std::exception& error) {
    console.complain("the demo board could not be written: " + std::string(error.what()));
    return kRuntimeError;
  }
  // The lines lie under the directory, so they are code page 437 too.
  board::write_path_file({*dos_text(lines[0]), *dos_text(lines[1]), *dos_text(lines[2])},
                         path_file);
  console.say("A demo board of " + std::to_string(spec.conferences.size()) + " conferences is in " +
              *dir_text + "\rand its path file is " + path_file +
              ".\rStart Zembra on it with: cd " + for_the_shell(*dir_text) + " && zembra");
  return kDone;
}

}  // namespace zembra::cli
