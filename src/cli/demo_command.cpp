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

bool plain_name(const std::string& dir, std::string_view separators) {
  return std::all_of(dir.begin(), dir.end(), [&](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || separators.find(c) != std::string::npos ||
           c == '.' || c == '_' || c == '-';
  });
}

// The command that starts Zembra on the board, for the host's own shell,
// the directory quoted when it holds more than plain name characters, so
// that the command can be pasted as it stands.
#ifdef _WIN32
// cmd.exe: /d changes the drive too; no Windows name holds a double quote.
std::string start_command(const std::string& dir) {
  return "cd /d " + (plain_name(dir, "\\:") ? dir : "\"" + dir + "\"") + " && zembra";
}
#else
std::string start_command(const std::string& dir) {
  if (plain_name(dir, "/")) return "cd " + dir + " && zembra";
  std::string quoted = "'";
  for (char c : dir) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return "cd " + quoted + "' && zembra";
}
#endif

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
              ".\rStart Zembra on it with: " + start_command(*dir_text));
  return kDone;
}

}  // namespace zembra::cli
