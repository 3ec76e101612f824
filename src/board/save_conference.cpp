#include "board/save_conference.h"

namespace zembra::board {

SaveResult SaveConference(Board& board, std::int16_t n, const ConferenceRecord& record,
                          const CircuitNetEntry& entry) {
  SaveResult result;
  result.conference = n;
  // Kept from nodes until the record and entry are on disk.
  host::HeldFiles held;
  ConferenceRecord before;
  try {
    result.in_use = board.hold_record_files(held);
    if (result.in_use) return result;
    before = board.record(n);
    board.conferences().write(n, record);
  } catch (const host::RuntimeError& error) {
    result.not_written = error;
    return result;
  }
  if (board.circuitnet_in_use()) {
    try {
      board.circuitnet().write(n, entry);
    } catch (const host::RuntimeError& error) {
      // A record saved without its entry is half a Save: the record goes
      // back as it was, so that the Save is one that wrote nothing. Where
      // even that fails, the failure is raised and the change's backup stays.
      board.conferences().write(n, before);
      board.conferences().file().sync();
      result.not_written = error;
      return result;
    }
  }
  board.conferences().file().sync();
  if (board.circuitnet_in_use()) board.circuitnet().file().sync();
  return result;
}

std::optional<Change> change_made(const SaveResult& save) {
  if (!save.done()) return std::nullopt;
  return save_change(save.conference);
}

}  // namespace zembra::board
