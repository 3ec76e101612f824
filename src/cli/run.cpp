/*
 * Turns the arguments into an Options, hands it to one command function and turns the outcome into
 * an exit code. The callbacks set while defining the parser record which subcommand was given, and
 * dispatch picks the function by that. Failures caught around dispatch become a complaint and a
 * code. The ChangeOutput of the changing commands is finished last, when that code is known.
 */
#include "cli/run.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <string_view>

#include "board/backup.h"
#include "board/board.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/options.h"
#include "host/error.h"
#include "host/safe_open.h"
#include "host/signals.h"
#include "texts/operator_texts.h"

namespace zembra::cli {
namespace {

// Has to name each subcommand that define adds: is_command_line answers false for a word that is
// not in here.
constexpr std::array<std::string_view, 8> kCommandNames = {"list", "check",  "swap", "sort",
                                                           "move", "delete", "undo", "demo"};

// Shared by the subcommands that renumber: swap, sort, move, delete and undo.
constexpr const char* kJsonHelp =
    "Print the conferences renumbered as JSON, {\"moved\": [{\"from\": X, \"to\": Y}, ...]};"
    " the texts go to standard error";

// The parser of the whole command line; `options` receives what it finds.
void define(CLI::App& app, Options& options) {
  // Exactly one subcommand: none at all, or a second one, is a parse error.
  app.require_subcommand(1, 1);
  // --config may stand before or after the command: each command passes what
  // it does not know on to here.
  app.fallthrough();
  app.add_option("--config", options.config,
                 "The path file to read instead of ZCONFIG.CFG in the current directory")
      ->type_name("FILE");
  // Left out, the option leaves options.backups_kept at its initial value; 0 or a number above
  // kMostBackupsKept already fails in the parser.
  app.add_option("--keep-backups", options.backups_kept,
                 "How many backup folders a change keeps (default 5)")
      ->type_name("N")
      ->check(CLI::Range(1, board::kMostBackupsKept));

  CLI::App* list =
      app.add_subcommand("list", "One line per conference, as the list window shows it");
  list->add_flag("--json", options.json, "A JSON array instead, one object per conference");
  // The callback holds `options` by reference and runs inside app.parse, so the Options must live
  // at least until the parse is over.
  list->callback([&options] { options.command = Command::kList; });

  CLI::App* check =
      app.add_subcommand("check", "Report what is wrong with the board; writes nothing");
  check->callback([&options] { options.command = Command::kCheck; });

  CLI::App* swap = app.add_subcommand("swap", "Swap conferences X and Y");
  swap->add_option("X", options.x, "A conference number")->required();
  swap->add_option("Y", options.y, "Another conference number")->required();
  swap->add_flag("--yes", options.yes, "Do not ask first");
  swap->add_flag("--json", options.json, kJsonHelp);
  swap->callback([&options] { options.command = Command::kSwap; });

  CLI::App* sort = app.add_subcommand("sort", "Put all conferences in order of their names");
  CLI::Option* yes = sort->add_flag("--yes", options.yes, "Do not ask first");
  CLI::Option* dry_run = sort->add_flag("--dry-run", options.dry_run,
                                        "Print old -> new for each move; change nothing");
  // Works in both directions: --yes and --dry-run together are a parse error, whichever comes
  // first.
  yes->excludes(dry_run);
  sort->add_flag("--ignore-case", options.ignore_case,
                 "Compare the names in capitals, as DOS folds them");
  sort->add_option("--from", options.from, "Sort only from this position (default 1)")
      ->type_name("A");
  sort->add_option("--to", options.to, "Sort only up to this position (default the last)")
      ->type_name("B");
  sort->add_flag("--json", options.json, kJsonHelp);
  sort->callback([&options] { options.command = Command::kSort; });

  CLI::App* move =
      app.add_subcommand("move", "Give conference X number N; those between shift by one");
  move->add_option("X", options.x, "A conference number")->required();
  // N goes into the same field as the second number of swap; the two cannot collide, since one run
  // takes one subcommand.
  move->add_option("N", options.y, "The number it is to have")->required();
  move->add_flag("--yes", options.yes, "Do not ask first");
  move->add_flag("--json", options.json, kJsonHelp);
  move->callback([&options] { options.command = Command::kMove; });

  CLI::App* remove = app.add_subcommand(
      "delete", "Take conference X off the board, keeping its files; those after move down");
  remove->add_option("X", options.x, "A conference number")->required();
  remove->add_flag("--yes", options.yes, "Do not ask first");
  remove->add_flag("--json", options.json, kJsonHelp);
  remove->callback([&options] { options.command = Command::kDelete; });

  CLI::App* undo = app.add_subcommand(
      "undo", "Put back the newest logged change, or change N once every later one is undone");
  undo->add_option("N", options.undo_id, "The change's number in the log (7 or #7)")
      ->transform(CLI::Validator(
          [](std::string& text) {
            // Makes #7 into 7. A transform is put ahead of the checks, so PositiveNumber and the
            // conversion to a number see only the digits; the empty string returned means that the
            // text is accepted.
            if (text.starts_with('#')) text.erase(0, 1);
            return std::string();
          },
          "", "#"))
      ->check(CLI::PositiveNumber);
  undo->add_flag("--yes", options.yes, "Do not ask first");
  undo->add_flag("--json", options.json, kJsonHelp);
  undo->callback([&options] { options.command = Command::kUndo; });

  CLI::App* demo = app.add_subcommand("demo", "Write a demo board and its path file into DIR");
  demo->add_option("DIR", options.dir, "A new or empty directory")->required();
  demo->callback([&options] { options.command = Command::kDemo; });
}

// The commands that renumber get the ChangeOutput, the others only the console. A command value
// that matches no case ends as a usage error.
int dispatch(const Options& options, const Console& console, ChangeOutput& output) {
  switch (options.command) {
    case Command::kList:
      return list_command(options, console);
    case Command::kCheck:
      return check_command(options, console);
    case Command::kSwap:
      return swap_command(options, output);
    case Command::kSort:
      return sort_command(options, output);
    case Command::kMove:
      return move_command(options, output);
    case Command::kDelete:
      return delete_command(options, output);
    case Command::kUndo:
      return undo_command(options, output);
    case Command::kDemo:
      return demo_command(options, console);
  }
  return kUsage;
}

int dispatch_and_report(const Options& options, const Console& console, ChangeOutput& output) {
  try {
    return dispatch(options, console, output);
  } catch (const CommandEnd& end) {
    // No text here: the code is passed on as it was thrown, and complaining is left to the place
    // that threw.
    return end.code;
  } catch (const board::BoardInUse& in_use) {
    console.complain(texts::board_in_use_text(in_use));
    return kRefused;
  } catch (const host::UnsafeFile& refused) {
    // A file of the board that somebody else could have planted.
    console.complain(refused.what());
    return kRefused;
  } catch (const host::RuntimeError& error) {
    console.complain(error.what());
    return kRuntimeError;
  }
}

}  // namespace

// For `--config A.CFG sort` the loop skips A.CFG and finds sort, so the answer is true. With
// options alone it runs to the end and answers false, as it does for a first word that is no
// command.
bool is_command_line(int argc, const char* const* argv) {
  // The first word that is neither an option nor the value of --config or
  // --keep-backups decides.
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // Only the form with a separate value needs the extra step; --config=FILE is one word that
    // starts with a dash and is passed over like any option.
    if (word == "--config" || word == "--keep-backups") {
      ++i;
    } else if (!word.starts_with("-")) {
      return std::find(kCommandNames.begin(), kCommandNames.end(), word) != kCommandNames.end();
    }
  }
  return false;
}

int run(int argc, const char* const* argv, const Console& console) {
  Options options;
  CLI::App app(
      "Zembra: list, check, swap, sort, move, delete and undo the conferences of a Spitfire BBS",
      "zembra");
  // The parser keeps references into `options`, which is why `options` is declared before `app`
  // and filled by app.parse.
  define(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports a request for help by throwing too, with the exit code Success; app.exit then
    // prints the help, and the run counts as done.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      app.exit(error, console.out, console.err);
      return kDone;
    }
    // On one line in a log, like every complaint.
    console.err << "zembra: " << error.what() << (console.error_is_terminal ? "\nSee" : "; see")
                << " man zembra for the commands.\n"
                << std::flush;
    return kUsage;
  }

  // Under list, check and demo the signal handlers are not installed.
  const bool change = options.command == Command::kSwap || options.command == Command::kSort ||
                      options.command == Command::kMove || options.command == Command::kDelete ||
                      options.command == Command::kUndo;
  // A change is acted on whole: a signal to end is taken after it.
  if (change) host::install_termination_handlers();
  // The JSON form is switched on for changes only: list has a --json as well, but list_command
  // gets just the options and the console.
  ChangeOutput output(console, change && options.json);
  const int code = dispatch_and_report(options, console, output);
  // Comes after the catch clauses, so a command that was refused or failed with one of the caught
  // errors reaches it too, with its code.
  output.finish(code);
  return code;
}

int run(int argc, const char* const* argv) {
  return run(argc, argv, standard_console());
}

}  // namespace zembra::cli
