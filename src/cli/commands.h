#pragma once
// One function per command; each returns its exit code or ends with
// CommandEnd once it has said why. Those that change the board print
// through a ChangeOutput.
#include "cli/change_output.h"
#include "cli/console.h"
#include "cli/options.h"

namespace zembra::cli {

int list_command(const Options& options, const Console& console);
int check_command(const Options& options, const Console& console);
int swap_command(const Options& options, ChangeOutput& output);
int sort_command(const Options& options, ChangeOutput& output);
int move_command(const Options& options, ChangeOutput& output);
int delete_command(const Options& options, ChangeOutput& output);
int undo_command(const Options& options, ChangeOutput& output);
int demo_command(const Options& options, const Console& console);

}  // namespace zembra::cli
