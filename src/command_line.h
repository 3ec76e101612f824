#pragma once
// The command line: what a run is asked to do, parsed before anything else
// happens. Help, the version and usage errors are printed here and end the
// run; otherwise the windows run with the options given.
#include <optional>
#include <string>

#include "board/backup.h"
#include "curses/glyphs.h"

namespace zembra {

struct WindowOptions {
  toolkit::OutputForm form = toolkit::OutputForm::kAuto;
  std::optional<std::string> path_file;           // --config FILE, as a DOS path
  int backups_kept = board::kDefaultBackupsKept;  // --keep-backups N
};

struct CommandLine {
  std::optional<int> exit_code;  // set when the run ends with the command line
  WindowOptions windows;
};

CommandLine parse_command_line(int argc, char** argv);

}  // namespace zembra
