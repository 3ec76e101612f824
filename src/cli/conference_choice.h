#pragma once
// A conference named on the command line.
#include <cstdint>
#include <string>

#include "board/board.h"
#include "cli/console.h"

namespace zembra::cli {

// The number, when the board has such a conference; otherwise the command
// ends as a usage error, saying so.
std::int16_t conference_number(int n, const board::Board& board, const Console& console);

// "3 (General Chat)"
std::string named(std::int16_t n, const board::ConferenceRecord& record);

}  // namespace zembra::cli
