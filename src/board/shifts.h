#pragma once
// The renumberings of cut and paste: a conference taking another number
// with those between shifting by one, and a conference leaving the board
// with those after it moving down.
#include <cstdint>

#include "board/renumbering.h"

namespace zembra::board {

// Conference x takes number n; each conference between them moves by one
// toward x's old number. Nothing when x is n.
Renumbering move_renumbering(int count, std::int16_t x, std::int16_t n);

// Conference x leaves the board, its files into the folder of change
// `change`; every conference after it moves down by one.
Renumbering delete_renumbering(int count, std::int16_t x, long change);

}  // namespace zembra::board
