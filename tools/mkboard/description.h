#pragma once
// The text that tells mkboard (and the tests) which board to write.
#include <string_view>

#include "mkboard/board.h"

namespace zembra::mkboard {

// A short text description, one conference a line:
//   description | sf_net_id | circuitnet_id [| nohst]
// with optional header lines "circuitnet off" and "entries N".
BoardSpec parse_description(std::string_view text);

}  // namespace zembra::mkboard
