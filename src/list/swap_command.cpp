/*
 * Runs the swap dialogue of the list window, whose state lives in the captions of the two SWAP_ME
 * controls. The first call marks the selected line as source; a later call marks the destination,
 * asks for confirmation and swaps. After a swap or a refusal the markers are reset and the list is
 * refilled.
 */
#include "list/all.h"
#include "list/commands.h"

namespace zembra::list {
namespace {

constexpr std::string_view kNoSource = "SOURCE";
constexpr std::string_view kNoDestination = "DESTINATION";

void reset_markers(toolkit::ControlRef source, toolkit::ControlRef destination) {
  source.set_caption(kNoSource);
  destination.set_caption(kNoDestination);
}

void exchange(shell::Session& session, toolkit::ControlRef source,
              toolkit::ControlRef destination) {
  const std::int16_t x = number_of_line(source.caption());
  const std::int16_t y = number_of_line(destination.caption());
  // A 0 for either line ends the exchange before any record is read.
  if (x == 0 || y == 0) return;
  // Both records are read before the swap, because it writes each one at the other's number.
  const data::ConferenceRecord record_x = session.conference_file->read(x);
  const data::ConferenceRecord record_y = session.conference_file->read(y);
  try {
    SwapConferences(session, record_x, record_y, x, y);
  } catch (const SwapRefused& refused) {
    // Nothing moved; the list is refilled so its title no longer says
    // "Swapping", and the operator learns what stood in the way.
    reset_markers(source, destination);
    RebuildList(session);
    session.ui.message_box(refused.what(), toolkit::MessageBoxKind::kOk, "Swap Not Done");
    session.ui.window("Listview").control("LISTBOX").set_focus();
    return;
  }
  reset_markers(source, destination);
  RebuildList(session);
  session.ui.window("Listview").control("LISTBOX").set_focus();
}

}  // namespace

void swap_command(shell::Session& session) {
  toolkit::WindowRef window = session.ui.window("Listview");
  toolkit::ControlRef list = window.control("LISTBOX");
  toolkit::ControlRef source = window.control("SWAP_ME", 0);
  toolkit::ControlRef destination = window.control("SWAP_ME", 1);

  // An empty list has no line to mark; marking "nothing" would leave the
  // command stuck comparing empty texts.
  if (list.item_count() == 0) {
    list.set_focus();
    return;
  }

  if (source.caption() == kNoSource) {
    // A negative index means no line is selected, so the first one is taken.
    if (list.list_index() < 0) list.set_list_index(0);
    source.set_caption(list.text());
    list.set_focus();
    return;
  }
  // The caption differs from the placeholder while a destination is marked, so a further call
  // changes nothing.
  if (destination.caption() != kNoDestination) return;

  // The source stays marked here, so the operator can pick another line and go on.
  if (list.text() == source.caption()) {
    session.ui.message_box("Can't Swap then Same Message Conference!",
                           toolkit::MessageBoxKind::kOk);
    list.set_focus();
    return;
  }
  destination.set_caption(list.text());
  const std::string question = "Are you sure to want to SWAP \r" + source.caption() + " with\r" +
                               destination.caption() + "?";
  if (session.ui.message_box(question, toolkit::MessageBoxKind::kYesNo, "Are You Really Sure?") ==
      toolkit::kAnswerYes) {
    exchange(session, source, destination);
  } else {
    // Declining clears both markers, and the next call starts again with a source.
    reset_markers(source, destination);
  }
}

}  // namespace zembra::list
