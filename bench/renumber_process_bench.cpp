// A renumbering of the board as the operator starts it, a whole process from
// start to exit, against the floor that makes the same change as one
// transaction (floor/renumber_floor.h) run as a process too: on disk and in
// memory, each run on a board written afresh and flushed (not timed).
//   Renumber/<case>/zembra/<place>   the zembra command
//   Renumber/<case>/floor/<place>    plain_floor, the same words
// 0 is the disk, 1 memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <functional>
#include <string>
#include <vector>

#include "bench_boards.h"

extern char** environ;

namespace zembra::bench {
namespace {

// Started with its output thrown away; true when it exits 0.
bool run_process(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return started == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

struct RenumberCase {
  std::string name;
  std::function<mkboard::BoardSpec()> board;
  std::vector<std::string> change;  // the words after the command: sort, move 999 1, ...
  int iterations;
};

// What each program is told to do on the board in dir.
using Command = std::vector<std::string> (*)(const BenchBoard&, const std::vector<std::string>&);

std::vector<std::string> zembra_command(const BenchBoard& board,
                                        const std::vector<std::string>& change) {
  std::vector<std::string> args = {ZEMBRA_BINARY, "--config",
                                   (board.dir() / "ZCONFIG.CFG").string()};
  args.insert(args.end(), change.begin(), change.end());
  args.push_back("--yes");
  return args;
}

std::vector<std::string> floor_command(const BenchBoard& board,
                                       const std::vector<std::string>& change) {
  std::vector<std::string> args = {PLAIN_FLOOR_BINARY, change.front(), board.dir().string()};
  args.insert(args.end(), change.begin() + 1, change.end());
  return args;
}

void register_case(const RenumberCase& c, const char* program, Command command) {
  benchmark::RegisterBenchmark(
      ("Renumber/" + c.name + "/" + program).c_str(),
      [c, command](benchmark::State& state) {
        mkboard::BoardSpec spec = c.board();
        spec.write_path_file = true;
        for (auto _ : state) {
          state.PauseTiming();
          {
            BenchBoard board(spec, state.range(0));
            const std::vector<std::string> args = command(board, c.change);
            state.ResumeTiming();
            const bool done = run_process(args);
            state.PauseTiming();
            // Today's command refuses a board with conferences that have no
            // message files: the case then has no figure for it.
            if (!done) state.SkipWithError((args[0] + " did not finish " + c.name).c_str());
          }
          if (state.error_occurred()) break;
          state.ResumeTiming();
        }
      })
      ->Arg(kDisk)
      ->Arg(kMemory)
      ->Iterations(c.iterations)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// Each case runs the zembra command and its floor.
const bool registered = [] {
  const std::vector<RenumberCase> cases = {
      {"Sort999Reversed", [] { return reversed_board(999); }, {"sort"}, 5},
      {"Sort999Random", [] { return shuffled_board(999); }, {"sort"}, 5},
      {"Sort32767Reversed", [] { return reversed_board(32767, 999); }, {"sort"}, 2},
      {"Sort32767Random", [] { return shuffled_board(32767, 999); }, {"sort"}, 2},
      {"Sort32767ReversedAllFiles", [] { return reversed_board(32767, 32767); }, {"sort"}, 2},
      {"Sort32767RandomAllFiles", [] { return shuffled_board(32767, 32767); }, {"sort"}, 2},
      {"Move999To1", [] { return reversed_board(999); }, {"move", "999", "1"}, 5},
      {"Delete1Of999", [] { return reversed_board(999); }, {"delete", "1"}, 5},
  };
  for (const RenumberCase& c : cases) {
    register_case(c, "zembra", zembra_command);
    register_case(c, "floor", floor_command);
  }
  return true;
}();

}  // namespace
}  // namespace zembra::bench
