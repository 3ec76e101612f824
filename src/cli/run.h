#pragma once
// The command line:
//   zembra [--config FILE] list [--json] | check | swap X Y [--yes]
//          | sort [--yes | --dry-run] | undo [--yes] | demo DIR
// on the same board core, lock and promises as the windows. Exit codes are
// in cli/exit_codes.h.
#include "cli/console.h"

namespace zembra::cli {

// True when the arguments name a command rather than asking for the windows
// (--config FILE, anywhere, serves both).
bool is_command_line(int argc, const char* const* argv);

// Runs the command on the given console and returns the exit code.
int run(int argc, const char* const* argv, const Console& console);
// The same on the standard streams.
int run(int argc, const char* const* argv);

}  // namespace zembra::cli
