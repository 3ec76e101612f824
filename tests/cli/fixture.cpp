/*
 * Builds boards in temporary directories and runs the zembra command line on them inside the test
 * process. CliBoard writes its board and makes that directory the current one until it is
 * destroyed; its run goes through run_command, which captures both streams and the exit code. The
 * current directory belongs to the whole process, so boards that overlap must be destroyed in
 * reverse order.
 */
#include "cli/fixture.h"

#include <deque>
#include <sstream>

#include "cli/run.h"
#include "host/signals.h"
#include "support/scenario.h"

namespace zembra::testing {

mkboard::BoardSpec board_named(const std::vector<std::string>& names, bool circuitnet) {
  mkboard::BoardSpec spec;
  spec.circuitnet = circuitnet;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    spec.conferences.push_back({names[i], "SF" + n, "CN" + n});
  }
  return spec;
}

CliBoard::CliBoard(const mkboard::BoardSpec& spec) : spec_(spec) {
  mkboard::write_board(dir_.path(), spec_);
  previous_dir_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
}

CliBoard::~CliBoard() {
  // Done before dir_ is destroyed, so that the process has left the board's directory by then.
  std::filesystem::current_path(previous_dir_);
}

CommandRun CliBoard::run(const std::vector<std::string>& args, const Terminal& terminal) {
  return run_command(args, terminal);
}

CommandRun run_command(const std::vector<std::string>& args, const Terminal& terminal) {
  std::vector<const char*> argv = {"zembra"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  // A copy, since each question takes one answer off the front; when none are left the console
  // reports the end of input.
  std::deque<std::string> answers(terminal.answers.begin(), terminal.answers.end());
  const cli::Console console{out,
                             err,
                             terminal.utf8,
                             terminal.input,
                             terminal.error,
                             [&answers]() -> std::optional<std::string> {
                               if (answers.empty()) return std::nullopt;
                               std::string answer = answers.front();
                               answers.pop_front();
                               return answer;
                             }};
  CommandRun result;
  result.code = cli::run(static_cast<int>(argv.size()), argv.data(), console);
  result.out = out.str();
  result.err = err.str();
  // The request outlives a run, so it is cleared lest it reach the next one.
  host::clear_termination_request();
  return result;
}

std::string board_bytes(const std::filesystem::path& dir) {
  // Of SF only the conference file counts: Zembra's log and lock file there may change.
  return "SFMCONF.DAT=" + read_bytes(dir / "SF/SFMCONF.DAT") + "\n" + snapshot(dir / "CN") +
         snapshot(dir / "MSG");
}

std::string CliBoard::description(int n) const {
  const std::string bytes = read_bytes(file("SF/SFMCONF.DAT"));
  // Records are 128 bytes and n starts at 1, so conference 3 begins at byte 256. Conference n must
  // exist.
  const std::size_t at = static_cast<std::size_t>(n - 1) * 128;
  const auto length = static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 3]));
  return bytes.substr(at + 4, std::min<std::size_t>(length, 40));
}

board::BoardPaths CliBoard::paths() const {
  const std::string dir = dir_.path().string() + "/";
  return {dir + "SF/", dir + "MSG/", spec_.circuitnet ? dir + "CN/" : "NONE", spec_.circuitnet};
}

}  // namespace zembra::testing
