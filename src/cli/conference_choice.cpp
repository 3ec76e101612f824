#include "cli/conference_choice.h"

#include "cli/exit_codes.h"
#include "host/text.h"

namespace zembra::cli {

// The range is tested before the narrowing: on a board of 50, a typed 40000 is refused here, where
// the cast alone would make it -25536. Zero and negative numbers are refused too.
std::int16_t conference_number(int n, const board::Board& board, const Console& console) {
  if (n < 1 || n > board.conference_count()) {
    console.complain("there is no conference " + std::to_string(n) + "; the board has " +
                     std::to_string(board.conference_count()) + ".");
    throw CommandEnd{kUsage};
  }
  return static_cast<std::int16_t>(n);
}

std::string named(std::int16_t n, const board::ConferenceRecord& record) {
  return std::to_string(n) + " (" + host::trim_trailing_blanks(record.description()) + ")";
}

}  // namespace zembra::cli
