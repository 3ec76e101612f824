/*
 * Carries out a sort, a move or a deletion as one renumbering of the board. sort_order, move_to or
 * without turns the change into a map from old to new numbers, and the journal, the two tables and
 * the message files are then worked through that same map. renumber_command fixes the order:
 * backup, listing, journal, tables, renames, syncs, removal of the journal, and last the record
 * and the log line. The tables are rewritten from the copies back_up read, while the renames rely
 * on the listing taken before any file was moved.
 */
#include "renumber_floor.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "board_layout.h"
#include "command_floor.h"

namespace plain_floor {
namespace {

constexpr int kFiles = 5;

// k counts from 1. The length byte is read unsigned and capped at 40, and the view points into
// conferences, which must outlive it.
std::string_view description(const std::string& conferences, int k) {
  const char* record = conferences.data() + static_cast<std::size_t>(k - 1) * kRecord;
  const std::size_t length =
      std::min<std::size_t>(static_cast<unsigned char>(record[kDescription]), kDescriptionCapacity);
  return {record + kDescription + 1, length};
}

std::string message_name(int number, int extension) {
  char name[32];
  snprintf(name, sizeof name, "SFMSG%02d.%s", number, kExtensions[extension]);
  return name;
}

struct Board {
  int dir = -1;
  int conferences = -1;
  int circuitnet = -1;
  int gone = -1;  // the folder of the conferences that leave
  ~Board() {
    for (int fd : {dir, conferences, circuitnet, gone}) {
      if (fd >= 0) close(fd);
    }
  }
};

// Which of its five files each conference has, from one listing.
std::vector<unsigned char> present_files(int dir, int count, std::unordered_set<std::string>& all) {
  // closedir also closes the descriptor behind the listing, so the listing gets a duplicate and
  // dir stays open for the renames.
  const int listed = dup(dir);
  DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
  // An empty vector means failure; a good listing gives count + 1 elements, so even a board
  // without conferences has one.
  if (listing == nullptr) return {};
  while (const dirent* entry = readdir(listing)) all.insert(entry->d_name);
  closedir(listing);
  std::vector<unsigned char> present(static_cast<std::size_t>(count) + 1, 0);
  for (int k = 1; k <= count; ++k) {
    for (int e = 0; e < kFiles; ++e) {
      // Bit e stands for kExtensions[e]: a conference with only DAT and HST gets 1 + 16 = 17.
      if (all.contains(message_name(k, e))) present[static_cast<std::size_t>(k)] |= 1u << e;
    }
  }
  return present;
}

bool rename_files(int from_dir, const std::string& from_stem, int to_dir,
                  const std::string& to_stem, unsigned char present) {
  for (int e = 0; e < kFiles; ++e) {
    if ((present & (1u << e)) == 0) continue;
    const std::string from = from_stem + kExtensions[e];
    const std::string to = to_stem + kExtensions[e];
    // RENAME_NOREPLACE makes an occupied target an error, so a wrong order of moves stops instead
    // of overwriting a file.
    if (renameat2(from_dir, from.c_str(), to_dir, to.c_str(), RENAME_NOREPLACE) != 0) return false;
  }
  return true;
}

std::string stem(int number) {
  char name[32];
  snprintf(name, sizeof name, "SFMSG%02d.", number);
  return name;
}

// The journal: every conference that moves or leaves with its record, its
// entry and the files it has, then a checksum of all that.
std::string journal_bytes(const Renumbering& to, const std::vector<int>& moving,
                          const std::string& conferences, const std::string& circuitnet,
                          const std::vector<unsigned char>& present) {
  // Each conference takes 2 + 2 + 1 + 128 + 16 = 149 bytes after a 6-byte head, and the sum adds
  // 4: three conferences make 457 bytes.
  std::string bytes = "ZRNJ";
  auto put16 = [&bytes](int v) {
    const auto u = static_cast<std::uint16_t>(v);
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  };
  put16(static_cast<int>(moving.size()));
  for (int k : moving) {
    put16(k);
    put16(to[static_cast<std::size_t>(k)]);
    bytes.push_back(static_cast<char>(present[static_cast<std::size_t>(k)]));
    bytes.append(conferences, static_cast<std::size_t>(k - 1) * kRecord, kRecord);
    const std::size_t at = static_cast<std::size_t>(k - 1) * kEntry;
    // The CircuitNet table may be shorter than the conference file; a conference without a full
    // entry is journalled with zeros.
    bytes.append(at + kEntry <= circuitnet.size() ? circuitnet.substr(at, kEntry)
                                                  : std::string(kEntry, '\0'));
  }
  std::uint32_t sum = 0;
  for (unsigned char c : bytes) sum = sum * 31 + c;
  bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  return bytes;
}

bool write_journal(int dir, const std::string& bytes) {
  const int fd = openat(dir, "ZEMBRA.JNL", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            fdatasync(fd) == 0;
  ok = close(fd) == 0 && ok;
  // The contents are synced before the directory entry, and both before the caller touches the
  // tables.
  return ok && fsync(dir) == 0;
}

// The records (or entries) of `old` in their new places: the changed span
// written in one call, the file cut to the new count.
bool write_in_place(int fd, const std::string& old, std::size_t size, const Renumbering& to,
                    int new_count) {
  // The CircuitNet table can hold fewer or more entries than there are conferences, so the loop
  // stops at the shorter of the two.
  const std::size_t whole = std::min(old.size() / size, to.size() - 1);
  std::string now(static_cast<std::size_t>(new_count) * size, '\0');
  // The span is empty until something moves. Moving conference 4 to 2 among five records sets
  // first to 128 and last to 512, so 384 bytes are written.
  std::size_t first = now.size(), last = 0;
  for (std::size_t k = 1; k <= whole; ++k) {
    if (to[k] == 0) continue;
    const std::size_t at = static_cast<std::size_t>(to[k] - 1) * size;
    now.replace(at, size, old, (k - 1) * size, size);
    if (static_cast<std::size_t>(to[k]) != k) {
      first = std::min(first, at);
      last = std::max(last, at + size);
    }
  }
  if (first < last && pwrite(fd, now.data() + first, last - first, static_cast<off_t>(first)) !=
                          static_cast<ssize_t>(last - first)) {
    return false;
  }
  // Deleting one of five records cuts the file from 640 to 512 bytes; a table already shorter than
  // the new count is not cut.
  const std::size_t kept = std::min(old.size(), now.size());
  return kept == old.size() || ftruncate(fd, static_cast<off_t>(kept)) == 0;
}

// The message files to their new numbers: first the chains that end at a
// number left free, each file renamed once; then the cycles, the last file
// of each parked under the temporary names and renamed twice.
bool move_message_files(Board& b, const Renumbering& to, const std::vector<unsigned char>& present,
                        const std::string& parked) {
  const int count = static_cast<int>(to.size()) - 1;
  std::vector<int> from(to.size(), 0);  // from[t]: who comes to number t
  for (int k = 1; k <= count; ++k) {
    if (to[static_cast<std::size_t>(k)] != 0 && to[static_cast<std::size_t>(k)] != k) {
      from[static_cast<std::size_t>(to[static_cast<std::size_t>(k)])] = k;
    }
  }
  std::vector<bool> done(to.size(), false);
  auto move_in = [&](int k, int t) {
    done[static_cast<std::size_t>(k)] = true;
    return rename_files(b.dir, stem(k), b.dir, stem(t), present[static_cast<std::size_t>(k)]);
  };
  // Conferences that leave go first, since their names must be free before a chain can move into
  // them.
  for (int k = 1; k <= count; ++k) {
    if (to[static_cast<std::size_t>(k)] != 0) continue;
    done[static_cast<std::size_t>(k)] = true;
    if (!rename_files(b.dir, stem(k), b.gone, stem(k), present[static_cast<std::size_t>(k)])) {
      return false;
    }
  }
  for (int head = 1; head <= count; ++head) {
    // A chain's head: a number somebody comes to whose holder has left.
    if (from[static_cast<std::size_t>(head)] == 0 || to[static_cast<std::size_t>(head)] != 0) {
      continue;
    }
    // Each move frees the number the next one needs. With 3 of five deleted, 4 goes to 3, then 5
    // to 4, and from[5] = 0 ends the chain.
    for (int t = head, k = from[static_cast<std::size_t>(head)]; k != 0;
         t = k, k = from[static_cast<std::size_t>(k)]) {
      if (!move_in(k, t)) return false;
    }
  }
  // What is neither done nor in place now forms closed cycles. For 4 moved to 2, first is 2 and
  // last is 4: 4 is parked, 3 goes to 4, 2 to 3, and the parked set to 2.
  for (int first = 1; first <= count; ++first) {
    if (done[static_cast<std::size_t>(first)] || to[static_cast<std::size_t>(first)] == first) {
      continue;
    }
    const int last = from[static_cast<std::size_t>(first)];
    done[static_cast<std::size_t>(last)] = true;
    if (!rename_files(b.dir, stem(last), b.dir, parked, present[static_cast<std::size_t>(last)])) {
      return false;
    }
    for (int t = last; t != first;) {
      const int k = from[static_cast<std::size_t>(t)];
      if (!move_in(k, t)) return false;
      t = k;
    }
    if (!rename_files(b.dir, parked, b.dir, stem(first), present[static_cast<std::size_t>(last)])) {
      return false;
    }
  }
  return true;
}

// Temporary names nobody has: T., or T0., T1., ... when somebody does.
std::string free_stem(const std::unordered_set<std::string>& names) {
  // One set of names serves all the cycles, because a cycle empties it before the next begins.
  for (int n = -1;; ++n) {
    const std::string candidate = n < 0 ? "T." : "T" + std::to_string(n) + ".";
    bool taken = false;
    for (const char* extension : kExtensions)
      taken = taken || names.contains(candidate + extension);
    if (!taken) return candidate;
  }
}

}  // namespace

Renumbering sort_order(const std::string& conferences) {
  const int n = static_cast<int>(conferences.size() / kRecord);
  // The selection sort's scan takes the first least name of the rest; an
  // ordered set of (name, position) finds it without the scan.
  std::vector<int> at(static_cast<std::size_t>(n) + 1);  // at[p]: the conference now at p
  std::set<std::pair<std::string_view, int>> rest;
  for (int p = 1; p <= n; ++p) {
    at[static_cast<std::size_t>(p)] = p;
    rest.insert({description(conferences, p), p});
  }
  // This replays the selection sort's exchanges, since a stable sort would order ties differently:
  // B, B, A ends as conferences 3, 2, 1, not 3, 1, 2.
  for (int i = 1; i <= n; ++i) {
    const auto [least, m] = *rest.begin();
    rest.erase(rest.begin());
    if (m == i) continue;
    // The conference displaced from i now waits at m, so its entry in the set changes position
    // too.
    const std::string_view here = description(conferences, at[static_cast<std::size_t>(i)]);
    rest.erase({here, i});
    rest.insert({here, m});
    std::swap(at[static_cast<std::size_t>(i)], at[static_cast<std::size_t>(m)]);
  }
  Renumbering to(static_cast<std::size_t>(n) + 1, 0);
  for (int p = 1; p <= n; ++p) to[static_cast<std::size_t>(at[static_cast<std::size_t>(p)])] = p;
  return to;
}

// Moving 4 to 2 among five gives conferences 1 to 5 the numbers 1, 3, 4, 2, 5; with x equal to n
// nobody moves.
Renumbering move_to(int count, int x, int n) {
  Renumbering to(static_cast<std::size_t>(count) + 1);
  for (int k = 1; k <= count; ++k) {
    to[static_cast<std::size_t>(k)] = k == x                       ? n
                                      : (x > n && k >= n && k < x) ? k + 1
                                      : (x < n && k > x && k <= n) ? k - 1
                                                                   : k;
  }
  return to;
}

// Deleting 3 of five gives 1, 2, 0, 3, 4.
Renumbering without(int count, int x) {
  Renumbering to(static_cast<std::size_t>(count) + 1);
  for (int k = 1; k <= count; ++k) to[static_cast<std::size_t>(k)] = k == x ? 0 : k > x ? k - 1 : k;
  return to;
}

long renumber_command(const BoardFiles& files, const std::string& backups_dir,
                      const std::string& log_file, Change change, int x, int n) {
  std::string conferences, circuitnet;
  const int folder = back_up(files, backups_dir, conferences, circuitnet, true);
  if (folder < 0) return -1;
  Board b;
  b.dir = open(files.message_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  b.conferences = open(files.conference_file.c_str(), O_RDWR | O_CLOEXEC);
  b.circuitnet = open(files.circuitnet_file.c_str(), O_RDWR | O_CLOEXEC);
  const int count = static_cast<int>(conferences.size() / kRecord);
  bool ok = b.dir >= 0 && b.conferences >= 0 && b.circuitnet >= 0 && x >= 0 && x <= count &&
            n >= 0 && n <= count;
  // After a failed check the map stays empty, so the loop below finds nothing and the later steps
  // are skipped through ok.
  const Renumbering to = !ok                       ? Renumbering()
                         : change == Change::kSort ? sort_order(conferences)
                         : change == Change::kMove ? move_to(count, x, n)
                                                   : without(count, x);
  std::vector<int> moving;
  int new_count = 0;
  std::string map;
  for (int k = 1; k < static_cast<int>(to.size()); ++k) {
    if (to[static_cast<std::size_t>(k)] != 0) ++new_count;
    if (to[static_cast<std::size_t>(k)] == k) continue;
    moving.push_back(k);
    map += " " + std::to_string(k) + "->" + std::to_string(to[static_cast<std::size_t>(k)]);
  }
  std::unordered_set<std::string> names;
  const std::vector<unsigned char> present =
      ok ? present_files(b.dir, count, names) : std::vector<unsigned char>();
  ok = ok && !present.empty();
  if (ok && change == Change::kDelete) {
    ok = mkdirat(b.dir, "ZEMBRA.DEL", 0700) == 0 &&
         (b.gone = openat(b.dir, "ZEMBRA.DEL", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) >= 0;
  }
  // The order carries the transaction: the journal is durable before the first table write, and is
  // removed only when tables, renames and any deletion folder are synced. The last fsync makes
  // that removal durable. The chain stops at the first failure, so a journal already written stays
  // behind if a table write or a rename fails.
  ok = ok && write_journal(b.dir, journal_bytes(to, moving, conferences, circuitnet, present)) &&
       write_in_place(b.conferences, conferences, kRecord, to, new_count) &&
       write_in_place(b.circuitnet, circuitnet, kEntry, to, new_count) &&
       move_message_files(b, to, present, free_stem(names)) && fdatasync(b.conferences) == 0 &&
       fdatasync(b.circuitnet) == 0 && (b.gone < 0 || fsync(b.gone) == 0) && fsync(b.dir) == 0 &&
       unlinkat(b.dir, "ZEMBRA.JNL", 0) == 0 && fsync(b.dir) == 0;
  const char* verb = change == Change::kSort ? "sort" : change == Change::kMove ? "move" : "delete";
  ok = ok && record_board(files, folder, true) &&
       log_line(log_file, std::string("1 ") + verb + map + "\r\n", true);
  close(folder);
  // Conferences that left count too: deleting 3 of five returns 3.
  return ok ? static_cast<long>(moving.size()) : -1;
}

}  // namespace plain_floor
