#pragma once
// One 16-byte entry of CNCONFS.CFG: entry N is conference N's identifier.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zembra::board {

struct CircuitNetEntry {
  static constexpr std::size_t kSize = 16;
  static constexpr std::size_t kIdCapacity = 15;

  std::array<std::uint8_t, kSize> bytes{};

  std::string circuitnet_id() const;
  void set_circuitnet_id(std::string_view text);  // cut to 15, blank padded

  bool operator==(const CircuitNetEntry&) const = default;
};

}  // namespace zembra::board
