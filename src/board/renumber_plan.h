#pragma once
// The renames that move the message files of a renumbering, in the order it
// makes them, worked out from its journal alone: the renumbering, the undo
// of a failed step and the recovery after a crash all use this one list.
//
// Conferences whose new number is free once another has moved form chains;
// each chain is moved from its free end, so every file is renamed once. The
// rest form cycles; each cycle parks one conference's files under the
// temporary names, moves the others along and fetches the parked files last:
// no file is renamed more than twice. Cycles are moved one after another, so
// the temporary names hold one conference's files at a time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/journal.h"

namespace zembra::board {

// Where one file of a slot is on the way.
enum class Place : std::uint8_t { kBefore, kParked, kAfter };

struct FileRename {
  std::uint32_t slot;  // index into the journal's slots
  std::uint8_t extension;
  Place from;
  Place to;
};

struct RenumberPlan {
  std::vector<FileRename> steps;
};

RenumberPlan plan_file_renames(const Journal& journal);

// The folder of the message directory that holds the files of the
// conferences a change took off the board: ZEMBRA.DEL, then the change's
// number as its backup folder spells it.
inline constexpr std::string_view kLeftFilesDirName = "ZEMBRA.DEL";
std::string left_files_folder_name(long change);
std::string left_files_folder(std::string_view message_dir, long change);

// The names a slot's files pass through, spelt from the journal.
class RenumberNames {
 public:
  RenumberNames(std::string_view message_dir, const Journal& journal);
  std::string name(std::size_t slot, std::size_t extension, Place place) const;
  // The name without its directory, for a message.
  std::string bare_name(std::size_t slot, std::size_t extension, Place place) const;
  const std::string& folder() const { return folder_; }

 private:
  std::string dir_;
  std::string folder_;  // empty when nothing leaves or comes back
  const Journal& journal_;
};

}  // namespace zembra::board
