#pragma once
// The journal a swap writes beside the message-base files before it changes
// anything, so that a swap cut short by a crash can be put back at the next
// start. It holds what the two conferences looked like before the swap, and
// which files were theirs. Its part in a swap is told in swap.h.
//
// One record of kJournalRecordSize bytes, little-endian:
//    0 magic "ZEMBRJNL"   8 version (2)   10 x (2)   12 y (2)
//   14 flags: 1 CircuitNet in use, 2 x had .HST, 4 y had .HST
//   15 zero   16 CircuitNet entries before the swap (4)
//   20 record x (128)   148 record y (128)
//  276 entry x (16)     292 entry y (16)
//  308 the serial numbers of x's five files, .DAT to .HST (8 each; 0 none)
//  348 the same of y's five files
//  388 CRC-32 of bytes 0..387 (4)
// A series of swaps (a sort) keeps one journal and writes each swap's record
// over the last one's. The record lies within the file's first 512 bytes, a
// sector the disk writes whole, so a cut during that write leaves the old
// record or the new one; the checksum catches a disk that tears it anyway.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/circuitnet_entry.h"
#include "board/conference_record.h"
#include "board/rename_plan.h"
#include "board/results.h"
#include "host/directory_index.h"
#include "host/record_file.h"

namespace zembra::board {

inline constexpr std::string_view kJournalName = "ZEMBRA.JNL";
// The journal is written under this name and renamed once it is whole and on
// disk, so a crash never leaves a half-written ZEMBRA.JNL; a ZEMBRA.JNT left
// behind never took effect.
inline constexpr std::string_view kUnfinishedJournalName = "ZEMBRA.JNT";
inline constexpr std::size_t kJournalRecordSize = 392;

using FileNumbers = std::array<std::uint64_t, kExtensions.size()>;

struct Journal {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool circuitnet = false;
  std::int32_t entry_count = 0;
  board::ConferenceRecord record_x;  // as the conference file held them
  board::ConferenceRecord record_y;
  board::CircuitNetEntry entry_x;  // zeros when CircuitNet is not in use
  board::CircuitNetEntry entry_y;
  // The serial number of each conference's file of each extension (0: none),
  // so that the names on disk tell whose file each holds at any point.
  FileNumbers files_x{};
  FileNumbers files_y{};
  // Whether x / y had a .HST file (the one that may be missing).
  bool hst_x() const { return files_x[kHst] != 0; }
  bool hst_y() const { return files_y[kHst] != 0; }
};

std::string journal_path(std::string_view message_dir);
std::string unfinished_journal_path(std::string_view message_dir);

// The journal read back from the file's bytes, or nullopt with the doubt.
std::optional<Journal> decode_journal(std::string_view bytes, JournalDoubt& doubt);

// The journal is held by one open descriptor for the whole swap or recovery
// and never opened again by name, so a name swapped for a link meanwhile
// receives nothing.
class JournalFile {
 public:
  // The journal, whole and on disk, under its final name: written under the
  // unfinished name (never through a link, never over a file), synced,
  // renamed, the directory synced. On failure neither name is left.
  // Both names are found and noted in the message directory's index.
  static JournalFile publish(host::DirectoryIndex& names, std::string_view unfinished_path,
                             std::string final_path, const Journal& journal);
  // The journal a crash left: a plain file of this user's or root's, never
  // through a link; found through the index when there is one, and removed
  // through it.
  static JournalFile open_left(std::string path, host::DirectoryIndex* names = nullptr);

  const std::string& path() const { return path_; }
  long long size() const { return file_.byte_size(); }
  // The whole journal; only called once its size is known to be small.
  std::string read_all() const;
  // The next swap of a series, over the last one's record, made durable.
  // Raised, with nothing written, when the journal's name no longer holds
  // it: a crash then would leave the next start without it.
  void overwrite(const Journal& journal);
  // Deletes the journal's name, then lets the descriptor go; while the name
  // cannot be deleted the journal stays open, so an undo can still use it.
  // A name that no longer holds the journal is somebody else's and is left.
  // The caller makes the deletion durable.
  void remove();

 private:
  JournalFile(std::string path, host::RecordFile file, host::DirectoryIndex* names)
      : path_(std::move(path)), file_(std::move(file)), names_(names) {}
  std::string path_;
  host::RecordFile file_;
  host::DirectoryIndex* names_;
};

}  // namespace zembra::board
