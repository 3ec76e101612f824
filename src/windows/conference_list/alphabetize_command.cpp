/*
 * Asks the operator for a Yes, then sorts by name inside backed_up_change, which passes the work a
 * number and gives back its result and record. With no change returned, the list is left alone.
 * Otherwise the list is refilled before the report and the record are shown.
 */
#include "app/backed_up_change.h"
#include "board/sort.h"
#include "host/clock.h"
#include "texts/operator_texts.h"
#include "windows/conference_list/commands.h"
#include "windows/conference_list/fill.h"
#include "windows/conference_list/names.h"

namespace zembra::windows::conference_list {

void alphabetize_command(app::Session& session) {
  const std::string question =
      "This procedure cannot be STOPPED once started.\r"
      "Once started it can take a while for the areas\r"
      "to be sorted.\r\r"
      "Do want to really want to continue?";
  if (session.ui.message_box(question, toolkit::MessageBoxKind::kYesNo, "Caution!!!!") !=
      toolkit::kAnswerYes) {
    return;
  }
  // Kept outside the work, which fills them by reference, because the report needs both after it
  // returns.
  std::string start_time;
  std::string end_time;
  const auto change = app::backed_up_change(session, "Not Sorted", [&](long number) {
    start_time = host::clock_text();
    session.ui.window(kWindow).set_caption("Standby Sorting...");
    session.ui.bell();
    board::SortResult sorted =
        board::SortConferencesByName(*session.board, list_caption_progress(session), {}, number);
    end_time = host::clock_text();
    return sorted;
  });
  if (!change) return;
  // Runs whatever the sort result says, and so also replaces the standby caption.
  RebuildList(session);
  const std::string report =
      texts::sort_report_text(change->result, session.paths.message_dir, start_time, end_time);
  session.ui.bell();
  session.ui.message_box(report, toolkit::MessageBoxKind::kOk);
  app::tell_record(session, change->record);
}

}  // namespace zembra::windows::conference_list
