#pragma once
// The operations that move conferences and refill the list. Shared by the
// list window's commands and the editor's Save.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/circuitnet_entry.h"
#include "data/conference_record.h"
#include "shell/session.h"

namespace zembra::list {

// " 3", two blanks, the description padded to 40, the SF net id padded to 15,
// then the CircuitNet id (unpadded) when there is an entry.
std::string build_list_line(int number, const data::ConferenceRecord& record,
                            const data::CircuitNetEntry* entry);

// The conference number a list line starts with: its first four characters
// read as a number (" 7  " gives 7, " 123" gives 123, "" gives 0).
std::int16_t number_of_line(std::string_view line);

// Empties the list (caption "Removing Area = n" counting down) and fills it
// again from the open files; caption "Zembra." at the end.
void RebuildList(shell::Session& session);

// A swap that did not happen, or was put back, and why, in words for the
// operator. The board is as it was before the swap began.
class SwapRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Exchanges conferences x and y: records, CircuitNet entries and message-base
// files, all or nothing. Throws SwapRefused when it cannot or was undone.
void SwapConferences(shell::Session& session, const data::ConferenceRecord& record_x,
                     const data::ConferenceRecord& record_y, std::int16_t x, std::int16_t y);

// Selection sort by description over the open conference file, every exchange
// a SwapConferences. Throws SortStopped when an exchange was refused.
class SortStopped : public std::runtime_error {
 public:
  SortStopped(const std::string& what, int positions_done)
      : std::runtime_error(what), positions_done(positions_done) {}
  int positions_done;  // positions 1..positions_done hold their final conference
};
void SortConferencesByName(shell::Session& session);

// Puts right a swap that a crash or kill cut short, from the journal it left
// beside the message-base files. Returns what the operator is to be told, or
// nullopt when there was nothing to do. Needs the BBS files open.
std::optional<std::string> RecoverInterruptedSwap(shell::Session& session);

}  // namespace zembra::list
