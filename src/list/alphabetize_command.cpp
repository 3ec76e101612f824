/*
 * Asks for confirmation, sorts the open conference file by description through
 * SortConferencesByName, then rebuilds the list and reports the outcome with the start and end
 * times. A refused exchange becomes part of the report and is not passed on, so the list is
 * rebuilt after a sort that stopped as well.
 */
#include "host/bell.h"
#include "host/clock.h"
#include "host/number.h"
#include "list/all.h"
#include "list/commands.h"

namespace zembra::list {

void alphabetize_command(shell::Session& session) {
  const std::string question =
      "This procedure cannot be STOPPED once started.\r"
      "Once started it can take a while for the areas\r"
      "to be sorted.\r\r"
      "Do want to really want to continue?";
  if (session.ui.message_box(question, toolkit::MessageBoxKind::kYesNo, "Caution!!!!") !=
      toolkit::kAnswerYes) {
    return;
  }
  const std::string start_time = host::clock_text();
  session.ui.window("Listview").set_caption("Standby Sorting...");
  host::ring_bell();

  // Stands unless SortStopped is caught: with positions_done 4 the text names position 5 as the
  // stop and positions 1 to 4 as in order.
  std::string outcome = "Conferences Have Been ReOrdered.";
  try {
    SortConferencesByName(session);
  } catch (const SortStopped& stopped) {
    // The board is consistent at the exchange that failed; say how far the
    // sort got instead of claiming it finished.
    outcome = "Sorting stopped at position" + host::format_integer(stopped.positions_done + 1) +
              ".\r" + stopped.what() + "\rPositions 1 to" +
              host::format_integer(stopped.positions_done) + " of" +
              host::format_integer(session.conference_count) +
              " are in order.\rEvery conference kept its settings and messages.";
  }
  // Taken before the rebuild, so the reported times leave out refilling the list.
  const std::string end_time = host::clock_text();
  RebuildList(session);
  const std::string report =
      outcome + "\rEnd Time     =" + end_time + "\rStart Time   =" + start_time;
  host::ring_bell();
  session.ui.message_box(report, toolkit::MessageBoxKind::kOk);
}

}  // namespace zembra::list
