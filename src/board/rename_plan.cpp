/*
 * Lists the renames that exchange two file sets and spells the names they use. plan_renames works
 * only with slots, so the same steps serve for whatever numbers slot_name or SlotNames is later
 * given.
 */
#include "board/rename_plan.h"

#include "board/message_base.h"

namespace zembra::board {

RenamePlan plan_renames(bool hst_x, bool hst_y, bool equal_texts) {
  RenamePlan plan;
  if (equal_texts) return plan;
  // A ".HST" rename happens only when its source exists; the parked ".HST"
  // exists exactly when y had one, because no temporary name was taken.
  const auto phase = [&](Slot from, Slot to, bool hst_present) {
    for (std::size_t e = 0; e < kExtensions.size(); ++e) {
      if (e != kHst || hst_present) plan.steps.push_back({e, from, to});
    }
  };
  // Each phase empties the names the next one fills, so the order cannot change. With a ".HST" on
  // x alone the phases give 4, 5 and 4 steps, 13 in all.
  phase(Slot::kY, Slot::kTemporary, hst_y);
  phase(Slot::kX, Slot::kY, hst_x);
  phase(Slot::kTemporary, Slot::kX, hst_y);
  return plan;
}

std::string slot_name(std::string_view message_dir, std::int16_t x, std::int16_t y,
                      std::size_t extension, Slot slot) {
  std::string name(message_dir);
  switch (slot) {
    case Slot::kX:
      return name + board::message_file_name(x, kExtensions[extension]);
    case Slot::kY:
      return name + board::message_file_name(y, kExtensions[extension]);
    case Slot::kTemporary:
      break;
  }
  // The temporary names contain neither x nor y, so they can park only one set at a time.
  return name + std::string(kTemporaryNames[extension]);
}

SlotNames::SlotNames(std::string_view message_dir, std::int16_t x, std::int16_t y) {
  for (std::size_t e = 0; e < kExtensions.size(); ++e) {
    for (Slot slot : {Slot::kX, Slot::kY, Slot::kTemporary}) {
      names_[e][static_cast<std::size_t>(slot)] = slot_name(message_dir, x, y, e, slot);
    }
  }
}

}  // namespace zembra::board
