/*
 * Sorts the conferences by name, or with --dry-run prints the moves such a sort would make. Both
 * ways open the board first and check the range against its size, so a bad range ends the command
 * before any question. The real sort then asks, runs inside backed_up_change and reports; its exit
 * code comes from the sort's result together with the record of the change.
 */
#include "board/exchanges.h"
#include "board/sort.h"
#include "cli/backup_step.h"
#include "cli/board_access.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/progress_line.h"
#include "cli/question.h"
#include "host/clock.h"
#include "texts/operator_texts.h"

namespace zembra::cli {
namespace {

// --from and --to as positions of this board; anything else is a usage
// error, told before anything is asked or written.
board::SortOptions sort_options(const Options& options, const board::Board& board,
                                const Console& console) {
  const int count = board.conference_count();
  // The test comes before the cast to 16 bits: on a board of 100 conferences 70000 is refused,
  // where the cast alone would have made it 4464.
  auto position = [&](const char* option, int n) {
    if (n < 1 || n > count) {
      console.complain(std::string(option) + " " + std::to_string(n) + ": there is no conference " +
                       std::to_string(n) + "; the board has " + std::to_string(count) + ".");
      throw CommandEnd{kUsage};
    }
    return static_cast<std::int16_t>(n);
  };
  board::SortOptions sort;
  sort.ignore_case = options.ignore_case;
  if (options.from) sort.from = position("--from", *options.from);
  if (options.to) sort.to = position("--to", *options.to);
  // Without --to the range ends at the last conference: of 10, --from 7 alone means 7 to 10.
  // --from 7 --to 3 is refused, while --from 5 --to 5 passes.
  const int last = sort.to.value_or(static_cast<std::int16_t>(count));
  if (sort.from > last) {
    console.complain("--from " + std::to_string(sort.from) + " comes after --to " +
                     std::to_string(last) +
                     "; a range runs from the lower position to the higher.");
    throw CommandEnd{kUsage};
  }
  return sort;
}

// A range that spans the whole board reads like no range: --from 1 --to 10 on a board of 10 asks
// "Sort 10 conferences by name?".
std::string question(const board::SortOptions& sort, int count) {
  const int last = sort.to.value_or(static_cast<std::int16_t>(count));
  const std::string which =
      sort.from == 1 && last == count
          ? std::to_string(count) + " conferences"
          : "conferences " + std::to_string(sort.from) + " to " + std::to_string(last);
  return "Sort " + which + " by name" + (sort.ignore_case ? ", ignoring case?" : "?");
}

int dry_run(const Options& options, ChangeOutput& output) {
  const Console& console = output.console();
  std::optional<board::Board> board;
  open_for_inspection(board, board_paths(options, console));
  const board::SortOptions sort = sort_options(options, *board, console);
  if (journal_left(*board)) {
    // The next start puts an interrupted change right first, so the order a
    // sort would start from is not the one on disk now.
    console.complain("A journal of an interrupted change is in " + board->message_dir() +
                     ";\rthe next change puts that right first. Run zembra check.");
    return kRefused;
  }
  // The plan is only turned into pairs of old and new numbers here; no step of it is carried out.
  const std::vector<board::Move> moves = board::moves_of(board::plan_sort_by_name(*board, sort));
  if (options.json) {
    // The moves are handed over, not printed here; run finishes the output once this has returned.
    output.moved(moves);
    return kDone;
  }
  for (const board::Move& move : moves) console.out << move.from << " -> " << move.to << '\n';
  console.out.flush();
  return kDone;
}

}  // namespace

int sort_command(const Options& options, ChangeOutput& output) {
  if (options.dry_run) return dry_run(options, output);
  const Console& console = output.console();
  std::optional<board::Board> board;
  open_for_change(board, board_paths(options, console), console);
  const board::SortOptions sort = sort_options(options, *board, console);
  const int count = board->conference_count();
  // Throws unless the answer is yes, so nothing below runs after a refusal.
  confirm_or_refuse(console, options.yes, question(sort, count));

  std::string start_time;
  std::string end_time;
  // backed_up_change supplies the number of the change. The clock is read inside the lambda, so
  // the time spent at the question is not part of the times reported.
  const auto [result, record] = backed_up_change(*board, options, output, [&](long change) {
    start_time = host::clock_text();
    board::SortResult sorted;
    {
      // The block destroys the progress line before the end time is taken and before the report is
      // written. The line has to outlive the sort, which draws through it.
      ProgressLine line(console, [](std::size_t made, std::size_t total) {
        return renames_text("Sorting", made, total);
      });
      sorted = board::SortConferencesByName(*board, line.progress(), sort, change);
    }
    end_time = host::clock_text();
    return sorted;
  });
  const std::string report =
      texts::sort_report_text(result, board->message_dir(), start_time, end_time);
  if (result.finished) {
    console.say(report);
    // A sort that finished but is unconfirmed still counts as done, with a code of its own.
    return tell_record(console, record, result.unconfirmed ? kDoneNotRecorded : kDone);
  }
  console.complain(report);
  // A journal left for recovery makes this a run-time error; without one the sort counts as
  // refused.
  return tell_record(console, record,
                     board::journal_left_for_recovery(result) ? kRuntimeError : kRefused);
}

}  // namespace zembra::cli
