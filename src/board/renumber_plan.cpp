#include "board/renumber_plan.h"

#include <cassert>
#include <map>
#include <tuple>

#include "board/backup.h"
#include "host/text.h"

namespace zembra::board {

namespace {

constexpr std::uint32_t kNoSlot = UINT32_MAX;

void add_moves(const Journal& j, std::uint32_t s, Place from, Place to, RenumberPlan& plan) {
  for (std::size_t e = 0; e < kExtensions.size(); ++e) {
    if (j.slots[s].files[e] != 0) {
      plan.steps.push_back({s, static_cast<std::uint8_t>(e), from, to});
    }
  }
}

#ifndef NDEBUG
// What the protocol promises of a plan: each file renamed once or twice,
// every rename from the name that holds the file onto one that is free by
// then, and every file under its new name at the end.
bool plan_is_sound(const Journal& j, const RenumberPlan& plan) {
  // A name as (where, number, extension): 'M' the message directory, 'F'
  // the change's folder, 'T' the temporary names.
  using Name = std::tuple<char, int, std::size_t>;
  const auto name_of = [&j](std::size_t s, std::size_t e, Place place) -> Name {
    const JournalSlot& slot = j.slots[s];
    if (place == Place::kParked) return {'T', 0, e};
    if (place == Place::kBefore) {
      return slot.from != 0 ? Name{'M', slot.from, e} : Name{'F', slot.to, e};
    }
    return slot.to != 0 ? Name{'M', slot.to, e} : Name{'F', slot.from, e};
  };
  std::map<Name, std::pair<std::size_t, std::size_t>> held;  // name -> (slot, extension)
  std::map<std::pair<std::size_t, std::size_t>, int> renames;
  for (std::size_t s = 0; s < j.slots.size(); ++s) {
    for (std::size_t e = 0; e < kExtensions.size(); ++e) {
      if (j.slots[s].files[e] != 0 &&
          !held.emplace(name_of(s, e, Place::kBefore), std::pair{s, e}).second) {
        return false;
      }
    }
  }
  for (const FileRename& r : plan.steps) {
    const std::pair<std::size_t, std::size_t> file{r.slot, r.extension};
    const auto from = held.find(name_of(r.slot, r.extension, r.from));
    if (from == held.end() || from->second != file || ++renames[file] > 2) return false;
    held.erase(from);
    if (!held.emplace(name_of(r.slot, r.extension, r.to), file).second) return false;
  }
  for (std::size_t s = 0; s < j.slots.size(); ++s) {
    for (std::size_t e = 0; e < kExtensions.size(); ++e) {
      if (j.slots[s].files[e] == 0) continue;
      const auto at = held.find(name_of(s, e, Place::kAfter));
      if (at == held.end() || at->second != std::pair{s, e}) return false;
    }
  }
  return true;
}
#endif

}  // namespace

RenumberPlan plan_file_renames(const Journal& j) {
  const std::size_t slots = j.slots.size();
  // holder[p]: the slot whose files bear number p before; aimer[p]: the slot
  // whose files are to bear it after.
  std::map<std::int16_t, std::uint32_t> holder, aimer;
  for (std::uint32_t s = 0; s < slots; ++s) {
    if (j.slots[s].from != 0) holder[j.slots[s].from] = s;
    if (j.slots[s].to != 0) aimer[j.slots[s].to] = s;
  }
  const auto find = [](const std::map<std::int16_t, std::uint32_t>& in, std::int16_t p) {
    const auto found = p == 0 ? in.end() : in.find(p);
    return found == in.end() ? kNoSlot : found->second;
  };
  std::vector<bool> placed(slots);
  RenumberPlan plan;
  // Chains first: a slot whose new name nobody holds moves at once, then the
  // one aiming at the name it freed, and so on back along the chain.
  for (std::uint32_t s = 0; s < slots; ++s) {
    if (placed[s] || find(holder, j.slots[s].to) != kNoSlot) continue;
    for (std::uint32_t t = s; t != kNoSlot && !placed[t]; t = find(aimer, j.slots[t].from)) {
      add_moves(j, t, Place::kBefore, Place::kAfter, plan);
      placed[t] = true;
    }
  }
  // What is left are cycles; each parks its last slot first (a swap of x
  // and y, listed x then y, parks y's files, then moves x's to y).
  for (std::uint32_t s = static_cast<std::uint32_t>(slots); s-- > 0;) {
    if (placed[s]) continue;
    add_moves(j, s, Place::kBefore, Place::kParked, plan);
    placed[s] = true;
    for (std::uint32_t t = find(aimer, j.slots[s].from); t != s; t = find(aimer, j.slots[t].from)) {
      assert(t != kNoSlot && !placed[t]);
      add_moves(j, t, Place::kBefore, Place::kAfter, plan);
      placed[t] = true;
    }
    add_moves(j, s, Place::kParked, Place::kAfter, plan);
  }
  assert(plan_is_sound(j, plan));
  return plan;
}

std::string left_files_folder_name(long change) {
  return backup_folder_name(change);
}

std::string left_files_folder(std::string_view message_dir, long change) {
  return std::string(message_dir) + std::string(kLeftFilesDirName) + "/" +
         left_files_folder_name(change) + "/";
}

RenumberNames::RenumberNames(std::string_view message_dir, const Journal& journal)
    : dir_(message_dir), journal_(journal) {
  if (journal.folder_change != 0) folder_ = left_files_folder(message_dir, journal.folder_change);
}

std::string RenumberNames::bare_name(std::size_t slot, std::size_t extension, Place place) const {
  const JournalSlot& s = journal_.slots[slot];
  switch (place) {
    case Place::kParked:
      return host::trim_trailing_blanks(kTemporaryNames[extension]);
    case Place::kBefore:
      return message_file_name(s.from != 0 ? s.from : s.to, kExtensions[extension]);
    case Place::kAfter:
      break;
  }
  return message_file_name(s.to != 0 ? s.to : s.from, kExtensions[extension]);
}

std::string RenumberNames::name(std::size_t slot, std::size_t extension, Place place) const {
  const JournalSlot& s = journal_.slots[slot];
  const bool in_folder =
      (place == Place::kBefore && s.from == 0) || (place == Place::kAfter && s.to == 0);
  if (place == Place::kParked) return dir_ + std::string(kTemporaryNames[extension]);
  return (in_folder ? folder_ : dir_) + bare_name(slot, extension, place);
}

}  // namespace zembra::board
