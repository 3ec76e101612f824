#pragma once
// How an operation tells its caller how far it is, and how the caller asks a
// long one to stop at the next safe point.
#include <cstdint>
#include <functional>

namespace zembra::board {

struct Progress {
  // A swap of x and y is about to begin.
  std::function<void(std::int16_t x, std::int16_t y)> swapping;
  // Asked between two exchanges of a sort; true stops it there.
  std::function<bool()> stop_requested;
};

}  // namespace zembra::board
