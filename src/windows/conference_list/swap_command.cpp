#include "app/backed_up_change.h"
#include "board/swap.h"
#include "texts/operator_texts.h"
#include "windows/conference_list/commands.h"
#include "windows/conference_list/fill.h"
#include "windows/conference_list/names.h"

namespace zembra::windows::conference_list {
namespace {

constexpr std::string_view kNoSource = "SOURCE";
constexpr std::string_view kNoDestination = "DESTINATION";

toolkit::ControlRef marker(app::Session& session, int index) {
  return session.ui.window(kWindow).control(kMarker, index);
}

void reset_markers(app::Session& session) {
  marker(session, kSource).set_caption(kNoSource);
  marker(session, kDestination).set_caption(kNoDestination);
  session.swap_source = 0;
  session.swap_destination = 0;
}

void exchange(app::Session& session) {
  board::Board& board = *session.board;
  const std::int16_t x = session.swap_source;
  const std::int16_t y = session.swap_destination;
  const auto swapped = app::backed_up_change(session, "Swap Not Done", [&](long change) {
    return board::SwapConferences(board, x, y, list_caption_progress(session), change);
  });
  if (!swapped) {
    reset_markers(session);
    session.ui.window(kWindow).control(kList).set_focus();
    return;
  }
  const board::SwapResult& result = swapped->result;
  // Whatever happened, the list is refilled so its title no longer says
  // "Swapping"; a swap that did not complete says what stood in the way.
  reset_markers(session);
  RebuildList(session);
  if (!result.done()) {
    session.ui.message_box(texts::swap_not_done_text(result, session.paths.message_dir),
                           toolkit::MessageBoxKind::kOk, "Swap Not Done");
  } else if (result.journal_taken || result.unconfirmed) {
    // Made, but somebody took its journal from under it, or the disk did not
    // confirm the journal's removal: said, and what is under the name now
    // left.
    session.ui.message_box(texts::swap_not_done_text(result, session.paths.message_dir),
                           toolkit::MessageBoxKind::kOk,
                           result.unconfirmed ? "Swap Not Confirmed" : "");
  }
  app::tell_record(session, swapped->record);
  session.ui.window(kWindow).control(kList).set_focus();
}

}  // namespace

void swap_command(app::Session& session) {
  toolkit::ControlRef list = session.ui.window(kWindow).control(kList);
  // Only a selected line can be marked; marking "nothing" would leave the
  // command stuck on a conference that is not there.
  const int index = list.list_index();
  if (list.item_count() == 0 || index < 0) {
    list.set_focus();
    return;
  }
  const auto chosen = static_cast<std::int16_t>(index + 1);

  if (session.swap_source == 0) {
    session.swap_source = chosen;
    marker(session, kSource).set_caption(list.text());
    list.set_focus();
    return;
  }
  if (session.swap_destination != 0) return;

  if (chosen == session.swap_source) {
    session.ui.message_box("Can't Swap then Same Message Conference!",
                           toolkit::MessageBoxKind::kOk);
    list.set_focus();
    return;
  }
  session.swap_destination = chosen;
  marker(session, kDestination).set_caption(list.text());
  const std::string question = "Are you sure to want to SWAP \r" +
                               marker(session, kSource).caption() + " with\r" +
                               marker(session, kDestination).caption() + "?";
  if (session.ui.message_box(question, toolkit::MessageBoxKind::kYesNo, "Are You Really Sure?") ==
      toolkit::kAnswerYes) {
    exchange(session);
  } else {
    reset_markers(session);
  }
}

}  // namespace zembra::windows::conference_list
