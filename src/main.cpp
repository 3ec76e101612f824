// Wires the terminal, the windows and the run-wide state together, and turns
// the ways a run ends into exit codes.
#include <cstdio>
#include <exception>

#include "app/session.h"
#include "cli/run.h"
#include "command_line.h"
#include "curses/curses_backend.h"
#include "host/error.h"
#include "host/signals.h"
#include "host/text.h"
#include "toolkit/ui.h"
#include "windows/define_all.h"

namespace {

constexpr int kRuntimeErrorExit = 255;
constexpr int kNoTerminalExit = 1;

int run(const zembra::WindowOptions& options) {
  // The backend is the terminal's guard: whichever way this scope is left,
  // the terminal is restored before anything is reported.
  zembra::toolkit::CursesBackend terminal({.form = options.form});
  zembra::toolkit::Ui ui(terminal);
  zembra::app::Session session(ui);
  if (options.path_file) session.path_file = *options.path_file;
  session.backups_kept = options.backups_kept;
  zembra::windows::define_all_windows(session);
  return ui.run("Config");
}

}  // namespace

int main(int argc, char** argv) {
  // A command does one job on the board and ends; only the windows go on.
  if (zembra::cli::is_command_line(argc, argv)) return zembra::cli::run(argc, argv);
  const zembra::CommandLine command_line = zembra::parse_command_line(argc, argv);
  if (command_line.exit_code) return *command_line.exit_code;

  // Before the terminal library starts, so that it keeps its hands off them.
  zembra::host::install_termination_handlers();
  try {
    return run(command_line.windows);
  } catch (const zembra::host::RuntimeError& error) {
    // Where an error happened may name a path typed by the operator or read
    // from the path file; it is shown as glyphs, never as raw control bytes.
    std::fprintf(stderr, "zembra: %s\n", zembra::host::cp437_to_utf8(error.what()).c_str());
    return kRuntimeErrorExit;
  } catch (const zembra::toolkit::TerminalUnavailable& error) {
    std::fprintf(stderr, "zembra: cannot draw the windows: %s\n", error.what());
    return kNoTerminalExit;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zembra: %s\n", error.what());
    return kRuntimeErrorExit;
  }
}
