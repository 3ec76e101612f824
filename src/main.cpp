// Wires the terminal, the windows and the run-wide state together, and turns
// the ways a run ends into exit codes.
#include <cstdio>
#include <exception>
#include <string_view>

#include "app/session.h"
#include "app/windows/define_all.h"
#include "host/bell.h"
#include "host/error.h"
#include "host/signals.h"
#include "host/text.h"
#include "toolkit/curses/curses_backend.h"
#include "toolkit/ui.h"

namespace {

constexpr int kRuntimeErrorExit = 255;
constexpr int kUsageExit = 2;
constexpr int kNoTerminalExit = 1;

constexpr std::string_view kUsage =
    "Usage: zembra [--help | --version]\n"
    "Run it in the directory that holds ZCONFIG.CFG, in a terminal of at least 80 x 24.\n";

// The console bell rings the terminal only while the terminal is ours.
class BellOnTerminal {
 public:
  explicit BellOnTerminal(zembra::toolkit::CursesBackend& terminal) {
    zembra::host::set_bell([&terminal] { terminal.bell(); });
  }
  ~BellOnTerminal() { zembra::host::set_bell({}); }
  BellOnTerminal(const BellOnTerminal&) = delete;
  BellOnTerminal& operator=(const BellOnTerminal&) = delete;
};

int run() {
  // The backend is the terminal's guard: whichever way this scope is left,
  // the terminal is restored before anything is reported.
  zembra::toolkit::CursesBackend terminal;
  const BellOnTerminal bell(terminal);
  zembra::toolkit::Ui ui(terminal);
  zembra::app::Session session(ui);
  zembra::app::define_all_windows(session);
  return ui.run("Config");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (argc == 2 && arg == "--help") {
      std::fputs(kUsage.data(), stdout);
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::puts("zembra " ZEMBRA_VERSION);
      return 0;
    }
    std::fputs(kUsage.data(), stderr);
    return kUsageExit;
  }

  zembra::host::install_termination_handlers();
  try {
    return run();
  } catch (const zembra::host::RuntimeError& error) {
    // Where an error happened may name a path typed by the operator or read
    // from the path file; it is shown as glyphs, never as raw control bytes.
    std::fprintf(stderr, "%s\n", zembra::host::cp437_to_utf8(error.what()).c_str());
    return kRuntimeErrorExit;
  } catch (const zembra::toolkit::TerminalUnavailable& error) {
    std::fprintf(stderr, "zembra: %s\n", error.what());
    return kNoTerminalExit;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zembra: %s\n", error.what());
    return kRuntimeErrorExit;
  }
}
