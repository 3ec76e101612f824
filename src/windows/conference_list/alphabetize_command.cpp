#include "app/backed_up_change.h"
#include "app/navigation.h"
#include "app/windows/conference_list/commands.h"
#include "app/windows/conference_list/names.h"
#include "board/sort.h"
#include "host/bell.h"
#include "host/clock.h"
#include "texts/operator_texts.h"

namespace zembra::app::conference_list {

void alphabetize_command(Session& session) {
  const std::string question =
      "This procedure cannot be STOPPED once started.\r"
      "Once started it can take a while for the areas\r"
      "to be sorted.\r\r"
      "Do want to really want to continue?";
  if (session.ui.message_box(question, toolkit::MessageBoxKind::kYesNo, "Caution!!!!") !=
      toolkit::kAnswerYes) {
    return;
  }
  std::optional<board::PendingChange> change = back_up_before_change(session, "Not Sorted");
  if (!change) return;
  const std::string start_time = host::clock_text();
  session.ui.window(kWindow).set_caption("Standby Sorting...");
  host::ring_bell();

  const board::SortResult result =
      board::SortConferencesByName(*session.board, list_caption_progress(session));
  const std::string end_time = host::clock_text();
  finish_change(session, *change, board::change_made(result));
  RebuildList(session);
  const std::string report =
      texts::sort_report_text(result, session.message_dir, start_time, end_time);
  host::ring_bell();
  session.ui.message_box(report, toolkit::MessageBoxKind::kOk);
}

}  // namespace zembra::app::conference_list
