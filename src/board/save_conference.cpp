#include "board/save_conference.h"

namespace zembra::board {

SaveResult SaveConference(Board& board, std::int16_t n, const ConferenceRecord& record,
                          const CircuitNetEntry& entry) {
  SaveResult result;
  result.conference = n;
  try {
    board.conferences().write(n, record);
  } catch (const host::RuntimeError& error) {
    result.not_written = error;
    return result;
  }
  if (board.circuitnet_in_use()) board.circuitnet().write(n, entry);
  board.conferences().file().sync();
  if (board.circuitnet_in_use()) board.circuitnet().file().sync();
  return result;
}

std::optional<Change> change_made(const SaveResult& save) {
  if (!save.done()) return std::nullopt;
  return save_change(save.conference);
}

}  // namespace zembra::board
