#pragma once
// The renames that exchange two message-base file sets, in the order the swap
// makes them: y's set parked under the temporary names, x's set moved to y,
// the parked set fetched back to x. The swap, its undo and the recovery after
// a crash all work from this one list.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zembra::board {

inline constexpr std::array<std::string_view, 5> kExtensions = {".DAT", ".PTR", ".IDX", ".LMR",
                                                                ".HST"};
// The ".LMR" one ends in a blank, which DOS names do not count.
inline constexpr std::array<std::string_view, 5> kTemporaryNames = {"T.DAT", "T.PTR", "T.IDX",
                                                                    "T.LMR ", "T.HST"};
inline constexpr std::size_t kHst = 4;  // the one extension that may be missing

// The three names one extension passes through.
enum class Slot { kX, kY, kTemporary };

struct Rename {
  std::size_t extension;  // index into kExtensions
  Slot from;
  Slot to;
};

struct RenamePlan {
  std::vector<Rename> steps;
};

// hst_x / hst_y: whether the ".HST" file of x / y exists before the swap.
// Equal number texts give no renames at all.
RenamePlan plan_renames(bool hst_x, bool hst_y, bool equal_texts);

// message_dir followed by "SFMSG", the number text and the extension, or the
// temporary name.
std::string slot_name(std::string_view message_dir, std::int16_t x, std::int16_t y,
                      std::size_t extension, Slot slot);

// The fifteen names of one swap, spelt once for all its checks and renames.
class SlotNames {
 public:
  SlotNames(std::string_view message_dir, std::int16_t x, std::int16_t y);
  const std::string& operator()(std::size_t extension, Slot slot) const {
    return names_[extension][static_cast<std::size_t>(slot)];
  }

 private:
  std::array<std::array<std::string, 3>, kExtensions.size()> names_;
};

}  // namespace zembra::board
