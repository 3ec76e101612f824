/*
 * Exchanges two conferences on disk, and sorts a board by repeating that exchange. exchange()
 * writes both records and CircuitNet entries crosswise and renames the message files in three
 * phases through temporary names; the Durability chosen decides where syncs fall and which journal
 * is used. Except with kNone, the journal is synced before the first table write. sort_by_name
 * selects from a copy of the records in memory, and exchange() swaps the two records there as
 * well, so copy and file stay in step.
 */
#include "sort_floor.h"

#include "board_layout.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace plain_floor {
namespace {

// The last field ends at 292 + 16 = 308; the remaining bytes stay zero.
constexpr std::size_t kJournal = 312;

struct Descriptors {
  int conferences = -1;
  int circuitnet = -1;
  int dir = -1;
  int journal = -1;  // the sort's own journal (kFourSyncs, kOneSync)
  ~Descriptors() {
    for (int fd : {conferences, circuitnet, dir, journal}) {
      if (fd >= 0) close(fd);
    }
  }
};

bool all(ssize_t done, std::size_t wanted) {
  return done == static_cast<ssize_t>(wanted);
}

// Bytes are compared unsigned over the shorter length, then the shorter name comes first: "AB"
// before "ABC".
int compare_names(const unsigned char* a, const unsigned char* b) {
  const std::size_t la = std::min<std::size_t>(a[kDescription], kDescriptionCapacity);
  const std::size_t lb = std::min<std::size_t>(b[kDescription], kDescriptionCapacity);
  const int common = std::memcmp(a + kDescription + 1, b + kDescription + 1, std::min(la, lb));
  if (common != 0) return common;
  return la < lb ? -1 : la > lb ? 1 : 0;
}

void message_name(char* out, std::size_t size, int number, int extension) {
  snprintf(out, size, "SFMSG%02d.%s", number, kExtensions[extension]);
}

void temporary_name(char* out, std::size_t size, int extension) {
  snprintf(out, size, "T.%s", kExtensions[extension]);
}

// A missing .HST is no failure: the program tests for it first.
bool move(int dir, const char* from, const char* to, int extension) {
  if (renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return true;
  return extension == kHst && errno == ENOENT;
}

// Steps 0 to 14 are three phases of five extensions, last_step excluded: step 7 is phase 1,
// extension 2, so x's IDX goes to y. The split range lets exchange() sync between parking and the
// rest.
bool move_sets(int dir, int x, int y, int first_step, int last_step) {
  char a[32], b[32];
  for (int step = first_step; step < last_step; ++step) {
    const int extension = step % 5;
    switch (step / 5) {
      case 0:  // y parked under the temporary name
        message_name(a, sizeof a, y, extension);
        temporary_name(b, sizeof b, extension);
        break;
      case 1:  // x to y
        message_name(a, sizeof a, x, extension);
        message_name(b, sizeof b, y, extension);
        break;
      default:  // the parked file to x
        temporary_name(a, sizeof a, extension);
        message_name(b, sizeof b, x, extension);
        break;
    }
    if (!move(dir, a, b, extension)) return false;
  }
  return true;
}

// record_x and record_y: the two records as the file holds them now; they
// are exchanged here too.
bool exchange(Descriptors& d, unsigned char* record_x, unsigned char* record_y, int x, int y,
              Durability durability, long appended) {
  unsigned char entry_x[kEntry], entry_y[kEntry];
  if (!all(pread(d.circuitnet, entry_x, kEntry, static_cast<off_t>((x - 1) * kEntry)), kEntry) ||
      !all(pread(d.circuitnet, entry_y, kEntry, static_cast<off_t>((y - 1) * kEntry)), kEntry)) {
    return false;
  }
  // Both numbers are stored in two bytes; the records follow at 20 and 20 + 128 = 148, the entries
  // at 276 and 292.
  unsigned char journal[kJournal] = {};
  std::memcpy(journal + 10, &x, 2);
  std::memcpy(journal + 12, &y, 2);
  std::memcpy(journal + 20, record_x, kRecord);
  std::memcpy(journal + 148, record_y, kRecord);
  std::memcpy(journal + 276, entry_x, kEntry);
  std::memcpy(journal + 292, entry_y, kEntry);

  int own_journal = -1;
  switch (durability) {
    case Durability::kNone:
      break;
    case Durability::kEightSyncs:
    case Durability::kSixSyncs:
      // The journal is filled and synced under another name, so ZEMBRA.JNL appears only once
      // complete; the directory sync then makes the rename durable.
      own_journal = openat(d.dir, "ZEMBRA.JNT", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (own_journal < 0 || !all(pwrite(own_journal, journal, kJournal, 0), kJournal) ||
          fsync(own_journal) != 0 ||
          renameat2(d.dir, "ZEMBRA.JNT", d.dir, "ZEMBRA.JNL", RENAME_NOREPLACE) != 0 ||
          fsync(d.dir) != 0) {
        return false;
      }
      break;
    case Durability::kFourSyncs:
      // The sort's journal is overwritten at offset 0 for each exchange; the old contents are no
      // longer needed because the previous exchange ended synced.
      if (!all(pwrite(d.journal, journal, kJournal, 0), kJournal) || fdatasync(d.journal) != 0) {
        return false;
      }
      break;
    case Durability::kOneSync:
      // Journals are appended, since the tables and renames are not synced until the sort ends:
      // the fourth exchange has appended = 3 and writes at 936.
      if (!all(pwrite(d.journal, journal, kJournal, static_cast<off_t>(appended * kJournal)),
               kJournal) ||
          fdatasync(d.journal) != 0) {
        return false;
      }
      break;
  }

  if (!all(pwrite(d.conferences, record_y, kRecord, static_cast<off_t>((x - 1) * kRecord)),
           kRecord) ||
      !all(pwrite(d.conferences, record_x, kRecord, static_cast<off_t>((y - 1) * kRecord)),
           kRecord) ||
      !all(pwrite(d.circuitnet, entry_y, kEntry, static_cast<off_t>((x - 1) * kEntry)), kEntry) ||
      !all(pwrite(d.circuitnet, entry_x, kEntry, static_cast<off_t>((y - 1) * kEntry)), kEntry)) {
    return false;
  }
  // Parking y's set first frees the names that x's files take next, as the renames refuse to
  // replace.
  if (!move_sets(d.dir, x, y, 0, 5)) return false;
  if (durability == Durability::kEightSyncs) {
    unsigned char mark[kJournal] = {'P', 'A', 'R', 'K', 'E', 'D', '!', '!'};
    // The directory is synced before the mark is written, so the mark cannot reach the disk ahead
    // of the renames it reports.
    if (fsync(d.dir) != 0 || !all(pwrite(own_journal, mark, kJournal, kJournal), kJournal) ||
        fsync(own_journal) != 0) {
      return false;
    }
  }
  if (!move_sets(d.dir, x, y, 5, 15)) return false;
  // A journal made for this exchange is removed only after both tables and the directory are
  // synced. kSixSyncs thus has two syncs before the change and four after it; kEightSyncs adds the
  // two around the mark.
  switch (durability) {
    case Durability::kEightSyncs:
      if (fsync(d.conferences) != 0 || fsync(d.circuitnet) != 0 || fsync(d.dir) != 0 ||
          close(own_journal) != 0 || unlinkat(d.dir, "ZEMBRA.JNL", 0) != 0 || fsync(d.dir) != 0) {
        return false;
      }
      break;
    case Durability::kSixSyncs:
      if (fdatasync(d.conferences) != 0 || fdatasync(d.circuitnet) != 0 || fsync(d.dir) != 0 ||
          close(own_journal) != 0 || unlinkat(d.dir, "ZEMBRA.JNL", 0) != 0 || fsync(d.dir) != 0) {
        return false;
      }
      break;
    case Durability::kFourSyncs:
      if (fdatasync(d.conferences) != 0 || fdatasync(d.circuitnet) != 0 || fsync(d.dir) != 0) {
        return false;
      }
      break;
    default:
      break;
  }
  // Done last, so that the caller's copy changes only when the exchange on disk succeeded.
  std::swap_ranges(record_x, record_x + kRecord, record_y);
  return true;
}

bool open_board(const BoardFiles& files, Descriptors& d) {
  d.conferences = open(files.conference_file.c_str(), O_RDWR | O_CLOEXEC);
  d.circuitnet = open(files.circuitnet_file.c_str(), O_RDWR | O_CLOEXEC);
  d.dir = open(files.message_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return d.conferences >= 0 && d.circuitnet >= 0 && d.dir >= 0;
}

}  // namespace

// x and y count from 1. Only durabilities that need no sort journal work here, as d.journal is not
// opened.
bool swap_once(const BoardFiles& files, int x, int y, Durability durability) {
  Descriptors d;
  if (!open_board(files, d)) return false;
  // The two records side by side, as exchange() finds them in a sort's copy.
  unsigned char records[2 * kRecord];
  if (!all(pread(d.conferences, records, kRecord, static_cast<off_t>((x - 1) * kRecord)),
           kRecord) ||
      !all(pread(d.conferences, records + kRecord, kRecord, static_cast<off_t>((y - 1) * kRecord)),
           kRecord)) {
    return false;
  }
  return exchange(d, records, records + kRecord, x, y, durability, 0);
}

long sort_by_name(const BoardFiles& files, Durability durability) {
  Descriptors d;
  if (!open_board(files, d)) return -1;
  struct stat info {};
  if (fstat(d.conferences, &info) != 0) return -1;
  const int n = static_cast<int>(static_cast<std::size_t>(info.st_size) / kRecord);
  std::vector<unsigned char> records(static_cast<std::size_t>(n) * kRecord);
  if (!all(pread(d.conferences, records.data(), records.size(), 0), records.size())) return -1;

  const bool sort_journal =
      durability == Durability::kFourSyncs || durability == Durability::kOneSync;
  if (sort_journal) {
    d.journal = openat(d.dir, "ZEMBRA.JNL", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (d.journal < 0 || fsync(d.dir) != 0) return -1;
  }
  long exchanges = 0;
  for (int i = 1; i <= n; ++i) {
    int m = i;
    for (int j = i + 1; j <= n; ++j) {
      // Strictly less keeps the first of equal names. C, A, B takes two exchanges, giving A, C, B
      // and then A, B, C.
      if (compare_names(&records[static_cast<std::size_t>(j - 1) * kRecord],
                        &records[static_cast<std::size_t>(m - 1) * kRecord]) < 0) {
        m = j;
      }
    }
    if (m == i) continue;
    if (!exchange(d, &records[static_cast<std::size_t>(i - 1) * kRecord],
                  &records[static_cast<std::size_t>(m - 1) * kRecord], i, m, durability,
                  exchanges)) {
      return -1;
    }
    ++exchanges;
  }
  // kOneSync has synced only its journal so far; the tables and renames must be durable before
  // that journal is removed.
  if (durability == Durability::kOneSync &&
      (fdatasync(d.conferences) != 0 || fdatasync(d.circuitnet) != 0 || fsync(d.dir) != 0)) {
    return -1;
  }
  if (sort_journal) {
    if (close(d.journal) != 0) return -1;
    // Keeps the Descriptors destructor from closing the same number a second time.
    d.journal = -1;
    if (unlinkat(d.dir, "ZEMBRA.JNL", 0) != 0 || fsync(d.dir) != 0) return -1;
  }
  return exchanges;
}

}  // namespace plain_floor
