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

int dry_run(const Options& options, const Console& console) {
  std::optional<board::Board> board;
  open_for_inspection(board, board_paths(options, console));
  if (journal_left(*board)) {
    // The next start puts an interrupted change right first, so the order a
    // sort would start from is not the one on disk now.
    console.complain("A journal of an interrupted change is in " + board->message_dir() +
                     ";\rthe next change puts that right first. Run zembra check.");
    return kRefused;
  }
  for (const board::Move& move : board::moves_of(board::plan_sort_by_name(*board))) {
    console.out << move.from << " -> " << move.to << '\n';
  }
  console.out.flush();
  return kDone;
}

}  // namespace

int sort_command(const Options& options, const Console& console) {
  if (options.dry_run) return dry_run(options, console);
  std::optional<board::Board> board;
  open_for_change(board, board_paths(options, console), console);
  const int count = board->conference_count();
  confirm_or_refuse(console, options.yes,
                    "Sort " + std::to_string(count) + " conferences by name?");

  std::string start_time;
  std::string end_time;
  const auto [result, record] = backed_up_change(*board, console, [&](long change) {
    start_time = host::clock_text();
    board::SortResult sorted;
    {
      ProgressLine line(console, [](std::size_t made, std::size_t total) {
        return renames_text("Sorting", made, total);
      });
      sorted = board::SortConferencesByName(*board, line.progress(), change);
    }
    end_time = host::clock_text();
    return sorted;
  });
  const std::string report =
      texts::sort_report_text(result, board->message_dir(), start_time, end_time);
  if (result.finished) {
    console.say(report);
    return tell_record(console, record, result.unconfirmed ? kDoneNotRecorded : kDone);
  }
  console.complain(report);
  return tell_record(console, record,
                     board::journal_left_for_recovery(result) ? kRuntimeError : kRefused);
}

}  // namespace zembra::cli
