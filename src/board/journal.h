#pragma once
// The journal a renumbering writes beside the message-base files before it
// changes anything, so that a renumbering cut short by a crash is finished
// or put back at the next start. It names every conference that moves: its
// number before and after, its record and CircuitNet entry, and the serial
// number of each of its message files. Its part in a renumbering is told in
// renumbering.h.
//
// Little-endian, one header, one slot a conference, one checksum:
//    0 magic "ZEMBRJNL"   8 version (3)   10 flags: 1 CircuitNet in use
//   11 zero   12 the change it belongs to (8; 0 none)
//   20 the change whose folder of the message directory holds the files of
//      conferences that leave or come back (8; 0 none)
//   28 conferences before (2)   30 after (2)
//   32 CircuitNet entries before (4)   36 after (4)
//   40 slots (4)   44 zero (4)
//   48 the slots, 188 bytes each:
//       0 number before (2; 0: the conference comes back to the board)
//       2 number after (2; 0: the conference leaves the board)
//       4 its record (128)   132 its entry (16)
//     148 the serial numbers of its five files, .DAT to .HST (8 each; 0 none)
//   then the CRC-32 of everything before it (4).
// Its size follows from the header, so it is checked before the rest is
// read, and a planted giant file is never read into memory.
//
// The life of a journal:
//
//   (none) --write--> ZEMBRA.JNT --sync, rename, sync dir--> ZEMBRA.JNL
//      ^                  |                                     |
//      |          crash: deleted at the next start      records, entries,
//      |                                                renames; syncs
//      |                                                        |
//      +--------delete, sync dir--------------------------------+
//      |                                                        |
//      |                                        crash: the next start judges it
//      |                                        (journal_verdict.h):
//      +---- finished (every rename made) or put back ----------+
//                                               or left in place and reported
//
// A journal belongs to one change: it carries the change's number, and one
// whose change is already in the log, or older than the newest change
// there, is a journal put back from elsewhere and is never acted on.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/circuitnet_entry.h"
#include "board/conference_record.h"
#include "board/message_base.h"
#include "board/results.h"
#include "host/directory_index.h"
#include "host/record_file.h"

namespace zembra::board {

inline constexpr std::string_view kJournalName = "ZEMBRA.JNL";
// The journal is written under this name and renamed once it is whole and on
// disk, so a crash never leaves a half-written ZEMBRA.JNL; a ZEMBRA.JNT left
// behind never took effect.
inline constexpr std::string_view kUnfinishedJournalName = "ZEMBRA.JNT";
inline constexpr std::size_t kJournalHeaderSize = 48;
inline constexpr std::size_t kJournalSlotSize = 188;
// Every conference of the largest board, and one coming back.
inline constexpr std::size_t kJournalMostSlots = 32768;
// The size of the largest journal: a file longer than this is not read.
inline constexpr std::size_t kJournalMostBytes =
    kJournalHeaderSize + kJournalMostSlots * kJournalSlotSize + 4;

using FileNumbers = std::array<std::uint64_t, kExtensions.size()>;

// One conference that moves.
struct JournalSlot {
  std::int16_t from = 0;  // 0: it comes back from the change's folder
  std::int16_t to = 0;    // 0: it leaves the board, into the change's folder
  ConferenceRecord record;
  CircuitNetEntry entry;  // zeros when CircuitNet is not in use
  // The serial number of its file of each extension (0: none), so that the
  // names on disk tell whose file each holds at any point.
  FileNumbers files{};
  bool operator==(const JournalSlot&) const = default;
};

struct Journal {
  long change = 0;
  long folder_change = 0;
  bool circuitnet = false;
  std::int16_t count_before = 0;
  std::int16_t count_after = 0;
  std::int32_t entries_before = 0;
  std::int32_t entries_after = 0;
  std::vector<JournalSlot> slots;
  bool operator==(const Journal&) const = default;
};

// A journal of two conferences trading numbers: a swap's.
bool is_exchange(const Journal& journal);

std::string journal_path(std::string_view message_dir);
std::string unfinished_journal_path(std::string_view message_dir);

std::vector<std::uint8_t> encode_journal(const Journal& journal);
// The size a journal with that header must have; 0 when the header is not
// one this program writes (the doubt says why).
std::size_t journal_size_from_header(std::string_view header, JournalDoubt& doubt);
// The journal read back from the file's bytes, or nullopt with the doubt.
std::optional<Journal> decode_journal(std::string_view bytes, JournalDoubt& doubt);

// The journal is held by one open descriptor for the whole renumbering or
// recovery and never opened again by name, so a name swapped for a link
// meanwhile receives nothing.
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
  // The journal's first `bytes` bytes (fewer when it is shorter); only
  // called once its size is known to be small enough.
  std::string read(std::size_t bytes) const;
  // Deletes the journal's name, then lets the descriptor go; while the name
  // cannot be deleted the journal stays open, so an undo can still use it.
  // A name that no longer holds the journal is somebody else's and is left:
  // false then. The caller makes the deletion durable.
  bool remove();

 private:
  JournalFile(std::string path, host::RecordFile file, host::DirectoryIndex* names)
      : path_(std::move(path)), file_(std::move(file)), names_(names) {}
  std::string path_;
  host::RecordFile file_;
  host::DirectoryIndex* names_;
};

}  // namespace zembra::board
