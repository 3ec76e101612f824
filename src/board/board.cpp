#include "board/board.h"

#include "host/number.h"
#include "host/text.h"

namespace zembra::board {

bool circuitnet_named(std::string_view circuitnet_dir) {
  const std::string upper = host::upper_cp437(circuitnet_dir);
  return host::trim_leading_blanks(host::trim_trailing_blanks(upper)) != "NONE";
}

Board::Board(BoardPaths paths) : paths_(std::move(paths)), conferences_(paths_.spitfire_dir) {
  if (circuitnet_named(paths_.circuitnet_dir)) circuitnet_.emplace(paths_.circuitnet_dir);
}

CircuitNetEntry Board::entry(std::int16_t n) const {
  return circuitnet_ ? circuitnet_->read(n) : CircuitNetEntry{};
}

void Board::count_conferences() {
  const long records = conferences_.count();
  conference_count_ = host::round_to_int16(static_cast<double>(records),
                                           "counting conferences: " + std::to_string(records) +
                                               " records in " + conferences_.file().dos_path());
}

}  // namespace zembra::board
