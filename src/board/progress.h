#pragma once
// How an operation tells its caller how far it is.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace zembra::board {

struct Progress {
  // An exchange of x and y is under way: a lone swap's, or, inside a sort,
  // the exchange of its plan that the renumbering has got as far as.
  std::function<void(std::int16_t x, std::int16_t y)> swapping;
  // A renumbering has made `made` of its `total` renames.
  std::function<void(std::size_t made, std::size_t total)> renamed;
};

}  // namespace zembra::board
