/*
 * Parses the arguments of a run that is to open the windows. The result carries an exit code when
 * help, the version or a usage error was printed, and otherwise only the window options. The order
 * of the checks matters: the parser, the two exclusive flags and the path file's name come before
 * help and version, so a mistake beside --help is reported instead of the help.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "host/standard_streams.h"
#include "host/text.h"

namespace zembra {
namespace {

// The 2 that the footer below lists for a usage error.
constexpr int kUsageExit = 2;

// Printed with %s through data(), which relies on the zero that ends the literal; a view of part
// of a longer text would print too much.
constexpr std::string_view kUsage =
    "Usage: zembra [--help | --version] [--config FILE] [--cp437 | --ascii] [--keep-backups N]\n"
    "       zembra [--config FILE] [--keep-backups N] list | check | swap X Y | sort | undo [N]\n"
    "       zembra demo DIR\n"
    "Run 'zembra --help' for the options, the keys and the exit codes.\n";

// A raw string, so line breaks and indents reach the terminal as typed here. Nothing ties the text
// to the parsers: options, defaults and exit codes that change in the code have to be changed here
// by hand.
constexpr std::string_view kFooter =
    R"(Zembra lists, swaps, sorts and edits the message conferences of a board.
It reads the board's paths from ZCONFIG.CFG in the current directory, or from
the path file --config FILE names; without that file its File Locations
window asks for them and writes it there.
It needs a terminal of at least 80 x 24. Without --cp437 or --ascii it draws
UTF-8 glyphs when the locale's character set is UTF-8, plain ASCII otherwise.

Commands, each one job on the board, then the end (see man zembra):
  list [--json]     one line per conference, or a JSON array
  check             what is wrong with the board; writes nothing
  swap X Y [--yes]  swap two conferences, asking first unless --yes
  sort [--yes | --dry-run] [--ignore-case] [--from A] [--to B]
                    put the conferences (A to B) in order of their names
  undo [N] [--yes]  put back the newest logged change, or change N (7 or #7)
                    once every change after it has been undone
  demo DIR          write a demo board and its path file into a new or
                    empty directory DIR
  swap, sort and undo take --json: the conferences renumbered, as JSON
  --config FILE, anywhere, names the path file to read; --keep-backups N,
  anywhere, how many backup folders a change keeps in ZEMBRA.BAK (default
  5; the windows take it too). A command
  exits 0 when done, 1 when refused or check found problems, 2 on a usage
  error, 3 when done but not recorded (its log line could not be written:
  undo cannot reverse it), 255 on a run-time error.

Keys:
  Tab, Shift+Tab    next, previous control
  Alt+letter        the button or option whose caption has that letter
                    underlined (Esc, then the letter, does the same; the
                    letter alone while the focus is on a button)
  Enter             presses the focused button; on a list line it is Swap;
                    in a text box it presses the window's default button
  Space             presses the focused button, selects the focused option
  arrows, PgUp, PgDn, Home, End
                    move in the list, between two options, in a text box
  Backspace, Delete, typing
                    edit the focused text box
  Esc               answers an OK box
  Alt+Space         the window's control menu (its Close closes the window)
  Ctrl+F4, Alt+F4   close the active window
  F1                the keys of the active window
  mouse             click a button, a line, a text box or an option;
                    double-click a list line to Swap; the wheel scrolls

Exit codes:
  0                 Exit, the list window's load failure, or the last window
                    closed
  1                 no usable terminal: standard input or output is not a
                    terminal, or TERM is unset, unknown or cannot move the
                    cursor; the board in use by another session; a board
                    file refused (behind another user's link or a dangling
                    one)
  2                 a usage error
  128 + n           signal n ended the run, between two actions and never
                    inside a swap: 129 SIGHUP (also when the terminal's input
                    ends or hangs up), 130 SIGINT, 131 SIGQUIT, 138 SIGUSR1,
                    140 SIGUSR2, 141 SIGPIPE, 142 SIGALRM, 143 SIGTERM
  255               a run-time error; its message is on standard error)";

}  // namespace

CommandLine parse_command_line(int argc, char** argv) {
  CLI::App app{"", "zembra"};
  // --help is an ordinary flag, so that anything else beside it is refused
  // like any other usage error instead of being passed over.
  app.set_help_flag();
  // The parser writes --keep-backups straight into this object, so it has to live through
  // app.parse; an option not given leaves the default in place.
  CommandLine result;
  bool help = false;
  bool version = false;
  bool cp437 = false;
  bool ascii = false;
  app.add_flag("--help", help, "Print this help and exit");
  app.add_flag("--version", version, "Print the version and exit");
  app.add_flag("--cp437", cp437, "Send each cell as its code page 437 byte (BBS terminals)");
  app.add_flag("--ascii", ascii, "Draw with plain ASCII (terminals with neither UTF-8 nor CP437)");
  // Stays empty without --config, and then path_file is left unset too.
  std::optional<std::string> config;
  app.add_option("--config", config, "Read and write the path file FILE instead of ZCONFIG.CFG")
      ->type_name("FILE");
  app.add_option("--keep-backups", result.windows.backups_kept,
                 "How many backup folders a change keeps (default 5)")
      ->type_name("N")
      ->check(CLI::Range(1, board::kMostBackupsKept));
  app.footer(std::string(kFooter));
  // The width of the column of option names in the help, in characters; the description of a
  // longer name starts on the next line.
  app.get_formatter()->column_width(14);

  // Prints the complaint, sets the exit code and returns a copy of the result, so that a failing
  // check can end the parse with a single return statement.
  auto usage_error = [&result](const char* what) {
    // A log gets the complaint on one line, without the usage.
    if (host::is_terminal(host::Stream::kError)) {
      std::fprintf(stderr, "zembra: %s\n%s", what, kUsage.data());
    } else {
      std::fprintf(stderr, "zembra: %s; run 'zembra --help' for the options.\n", what);
    }
    result.exit_code = kUsageExit;
    return result;
  };
  try {
    // This parser has neither subcommands nor positional arguments, so a bare word is a
    // ParseError, as an unknown option is. Because --help is an ordinary flag, no ParseError here
    // stands for a request for help, and all of them can be treated as usage errors.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return usage_error(error.what());
  }
  // Tested by hand once both flags are known; after this the order of the two branches for them
  // below makes no difference.
  if (cp437 && ascii) return usage_error("--cp437 and --ascii exclude each other");
  if (config) {
    // path_file holds a DOS path, so the name is converted from UTF-8. A character that the code
    // page lacks, such as the euro sign, gives no value, and the run ends here.
    result.windows.path_file = host::utf8_to_cp437(*config);
    if (!result.windows.path_file) {
      return usage_error("the path file's name cannot be written in code page 437");
    }
  }
  // Help wins when --version is given as well. A drawing flag beside either one is accepted but
  // not stored.
  if (help) {
    std::fputs(app.help().c_str(), stdout);
    result.exit_code = 0;
  } else if (version) {
    // The macro has to be a string literal, since it is joined to the text before it at compile
    // time.
    std::puts("zembra " ZEMBRA_VERSION);
    result.exit_code = 0;
  } else if (cp437) {
    result.windows.form = toolkit::OutputForm::kCp437;
  } else if (ascii) {
    result.windows.form = toolkit::OutputForm::kAscii;
  }
  // With neither drawing flag the form is still kAuto.
  return result;
}

}  // namespace zembra
