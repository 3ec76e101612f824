/*
 * Logs changes to the disk with what is needed to reverse them, then plays out a power cut by
 * reversing those that no sync had secured. The hooks run inside the wrapped system calls: they
 * count operations, store events, and mark earlier events durable after a sync. cut_power picks
 * the lost events by the given Loss and undoes them. Disk access here goes through real(), so
 * saving and undoing are neither recorded nor failed by a plan. Call start before the operations,
 * and cut_power before stop, which empties the log.
 */
#include "support/power_loss.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/faults.h"
#include "support/system_call_seams.h"

namespace zembra::host::power_loss {
namespace {

enum class Kind { kWrite, kTruncate, kCreate, kRename, kDelete };

// Writes and truncations are matched to their file by dev and ino, which a rename does not change;
// creates, renames and deletes go by their paths.
struct Event {
  Kind kind = Kind::kWrite;
  bool durable = false;
  bool directory = false;  // a create or delete of a directory
  std::uint64_t dev = 0;   // the file written or truncated
  std::uint64_t ino = 0;
  std::int64_t offset = 0;
  std::int64_t old_size = 0;
  std::size_t length = 0;  // of a write
  std::string old_bytes;   // what the write covered, or the deleted file's content
  std::string dir;         // the directory of a create, rename or delete
  std::string path;        // created or deleted; the rename's source
  std::string to;          // the rename's target
  std::uint32_t mode = 0600;
};

struct State {
  bool recording = false;
  int count = 0;
  int crash_before = 0;
  std::vector<Event> events;
  std::set<std::string> dirs;  // every directory the recorded files live in
};

State& state() {
  static State s;
  return s;
}

const SystemCalls& real() {
  return seams::real();
}

std::string parent_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void count_one() {
  State& s = state();
  // Throws before the event is stored, so the operation that crashes is not in the log. The count
  // is at least 1 here, so crash_before 0 never matches.
  if (++s.count == s.crash_before) throw SimulatedCrash{};
}

// Reads on after a short read and stops at an error or the end of the file, so the result may be
// shorter than length: 50 bytes asked for at offset 80 of a 100-byte file give 20.
std::string read_range(Handle fd, std::int64_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    std::size_t got = 0;
    if (real().read_at(fd, bytes.data() + done, length - done,
                       offset + static_cast<std::int64_t>(done), &got) != SysError::kNone ||
        got == 0) {
      break;
    }
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

Handle open_path(const std::string& path, unsigned flags, std::uint32_t mode = 0) {
  Handle fd = kNoHandle;
  return real().open(kHere, path.c_str(), flags, mode, &fd) == SysError::kNone ? fd : kNoHandle;
}

Event file_event(Kind kind, Handle fd) {
  Event e;
  e.kind = kind;
  FileStatus info;
  if (real().status(fd, &info) == SysError::kNone) {
    e.dev = info.device;
    e.ino = info.number;
    e.old_size = info.size;
  }
  const std::string path = seams::path_of(fd);
  if (!path.empty()) state().dirs.insert(parent_of(path));
  return e;
}

// Where the file of a write lives now, found by its serial number.
std::string find_file(std::uint64_t dev, std::uint64_t ino) {
  // The name is looked up afresh because a rename may have moved the file since the write. Only
  // recorded directories are searched; an empty result means the file was not found in them.
  for (const std::string& dir : state().dirs) {
    const Handle d = open_path(dir, kOpenRead | kOpenDirectory);
    if (d == kNoHandle) continue;
    struct Search {
      std::string dir;
      std::uint64_t dev, ino;
      std::string found;
    } search{dir, dev, ino, {}};
    real().list(
        d,
        [](void* context, const ListedName& entry) {
          auto& s = *static_cast<Search*>(context);
          if (!s.found.empty()) return;
          const std::string path = s.dir + "/" + std::string(entry.name);
          FileStatus info;
          if (real().status_at(kHere, path.c_str(), Follow::kNoFollow, &info) == SysError::kNone &&
              info.device == s.dev && info.number == s.ino) {
            s.found = path;
          }
        },
        &search);
    real().close(d);
    if (!search.found.empty()) return search.found;
  }
  return {};
}

void write_at(Handle fd, const std::string& bytes, std::int64_t offset) {
  std::size_t done = 0;
  (void)real().write_at(fd, bytes.data(), bytes.size(), offset, &done);
}

// Undoes a write from `kept` bytes into it on: all of it, or the part a torn
// sector did not reach.
void put_back_bytes(const Event& e, std::size_t kept) {
  const std::string path = find_file(e.dev, e.ino);
  if (path.empty()) return;  // its create is lost too
  const Handle fd = open_path(path, kOpenWrite);
  if (fd == kNoHandle) return;
  if (kept < e.old_bytes.size()) {
    write_at(fd, e.old_bytes.substr(kept), e.offset + static_cast<std::int64_t>(kept));
  }
  FileStatus info;
  // A 1000-byte write at the end of a 100-byte file, torn after 512, leaves max(100, 100 + 512) =
  // 612 bytes; with kept 0 the file goes back to 100.
  const std::int64_t keep_to =
      std::max(e.old_size, e.offset + static_cast<std::int64_t>(std::min(kept, e.length)));
  if (real().status(fd, &info) == SysError::kNone && info.size > keep_to &&
      e.kind == Kind::kWrite) {
    (void)real().truncate(fd, keep_to);
  }
  real().close(fd);
}

void remove_tree(const std::string& path) {
  const Handle d = open_path(path, kOpenRead | kOpenDirectory | kOpenNoFollow);
  if (d != kNoHandle) {
    // Names are gathered and the directory closed before anything is removed, so the listing does
    // not change under way and no handle stays open during the recursion.
    std::vector<std::string> names;
    real().list(
        d,
        [](void* context, const ListedName& entry) {
          static_cast<std::vector<std::string>*>(context)->emplace_back(entry.name);
        },
        &names);
    real().close(d);
    for (const std::string& name : names) remove_tree(path + "/" + name);
    (void)real().remove_directory(kHere, path.c_str());
    return;
  }
  (void)real().remove(kHere, path.c_str());
}

void undo(const Event& e, std::size_t kept_of_write = 0) {
  switch (e.kind) {
    case Kind::kWrite:
      put_back_bytes(e, kept_of_write);
      break;
    case Kind::kTruncate: {
      const std::string path = find_file(e.dev, e.ino);
      const Handle fd = path.empty() ? kNoHandle : open_path(path, kOpenWrite);
      if (fd != kNoHandle) {
        // A 900-byte file cut to 300 gets its last 600 bytes written back at offset 300.
        write_at(fd, e.old_bytes, e.offset);
        real().close(fd);
      }
      break;
    }
    case Kind::kCreate:
      // A directory lost takes what was made in it along.
      if (e.directory) {
        remove_tree(e.path);
      } else {
        (void)real().remove(kHere, e.path.c_str());
      }
      break;
    case Kind::kRename:
      (void)real().rename(kHere, e.to.c_str(), kHere, e.path.c_str(), RenameMode::kNoReplace);
      break;
    case Kind::kDelete: {
      if (e.directory) {
        (void)real().make_directory(kHere, e.path.c_str(), e.mode);
        break;
      }
      // Exclusive, so a file that now has this name is left alone.
      const Handle fd = open_path(e.path, kOpenWrite | kOpenCreate | kOpenExclusive, e.mode);
      if (fd != kNoHandle) {
        write_at(fd, e.old_bytes, 0);
        real().close(fd);
      }
      break;
    }
  }
}

// These wait for a sync of their directory; writes and truncations wait for one of their file.
bool is_dir_op(const Event& e) {
  return e.kind == Kind::kCreate || e.kind == Kind::kRename || e.kind == Kind::kDelete;
}

// A write of 512 bytes cannot tear, one of 513 can. Truncations do not count.
bool tearable(const Event& e) {
  return e.kind == Kind::kWrite && !e.durable && e.length > kSectorSize;
}

void record(Event e) {
  state().events.push_back(std::move(e));
}

}  // namespace

void start(int crash_before) {
  seams::install();
  state() = State{};
  state().recording = true;
  state().crash_before = crash_before;
}

void stop() {
  state() = State{};
}

int operations() {
  return state().count;
}

int pending_dir_ops() {
  std::map<std::string, int> per_dir;
  int most = 0;
  for (const Event& e : state().events) {
    // The running count peaks at the directory's total: 3 pending in one directory and 2 in
    // another give 3, where all_pending_dir_ops gives 5.
    if (is_dir_op(e) && !e.durable) most = std::max(most, ++per_dir[e.dir]);
  }
  return most;
}

int all_pending_dir_ops() {
  int pending = 0;
  for (const Event& e : state().events) pending += is_dir_op(e) && !e.durable ? 1 : 0;
  return pending;
}

int tearable_writes() {
  return static_cast<int>(std::count_if(state().events.begin(), state().events.end(), tearable));
}

int cut_power(const Loss& loss) {
  // Which of each directory's pending operations survive: the first ones,
  // or all but one.
  std::map<std::string, int> seen;
  // Counts across directories for dir_op_lost_alone, while seen counts within each for
  // dir_ops_kept.
  int overall = 0;
  int tearable_seen = 0;
  const std::vector<Event>& events = state().events;
  std::vector<bool> lost(events.size());
  std::size_t torn = events.size();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    if (e.durable) continue;
    if (is_dir_op(e)) {
      const int position = seen[e.dir]++;
      // With dir_ops_kept 1, two pending operations in one directory and one in another, only the
      // second of the pair is lost here.
      lost[i] = loss.dir_op_lost_alone >= 0
                    ? overall == loss.dir_op_lost_alone
                    : loss.dir_ops_kept >= 0 && position >= loss.dir_ops_kept;
      ++overall;
      continue;
    }
    lost[i] = loss.writes;
    if (tearable(e) && tearable_seen++ == loss.torn_write) {
      torn = i;
      // Taken off the lost list even when writes is set: the last loop undoes it only past the
      // kept bytes.
      lost[i] = false;
    }
  }
  // A later operation on a name that a lost one made or took away could not
  // have reached the disk without it: it is lost too.
  for (std::size_t i = 0; i < events.size(); ++i) {
    // One forward pass is enough, since events marked here are themselves visited later: a lost
    // create of A takes along a rename from A to B, which takes along a delete of B.
    const Event& e = events[i];
    if (!lost[i] || !is_dir_op(e)) continue;
    for (std::size_t later = i + 1; later < events.size(); ++later) {
      const Event& l = events[later];
      if (!is_dir_op(l) || l.durable) continue;
      const auto touches = [&l](const std::string& name) {
        return !name.empty() && (l.path == name || l.to == name);
      };
      if (touches(e.path) || touches(e.to)) lost[later] = true;
    }
  }
  int undone = 0;
  // Newest first, because a later operation builds on an earlier one: a file renamed after its
  // creation must get its old name back before it can be removed by that name.
  for (std::size_t i = events.size(); i-- > 0;) {
    if (i == torn) {
      undo(events[i], std::min(loss.torn_kept, events[i].length));
      ++undone;
      continue;
    }
    if (!lost[i]) continue;
    undo(events[i]);
    ++undone;
  }
  return undone;
}

namespace hooks {

bool recording() {
  return state().recording;
}

void before_write(Handle file, std::int64_t offset, std::size_t length) {
  if (!state().recording) return;
  count_one();
  Event e = file_event(Kind::kWrite, file);
  e.offset = offset;
  e.length = length;
  // The covered bytes must be read now; after the write they are gone.
  e.old_bytes = read_range(file, offset, length);
  record(std::move(e));
}

void before_append(Handle file, std::size_t length) {
  if (!state().recording) return;
  count_one();
  Event e = file_event(Kind::kWrite, file);
  // An append starts at the old end and covers nothing, so old_bytes stays empty and undoing it
  // only shortens the file.
  e.offset = e.old_size;
  e.length = length;
  record(std::move(e));
}

void before_truncate(Handle file, std::int64_t length) {
  if (!state().recording) return;
  count_one();
  Event e = file_event(Kind::kTruncate, file);
  e.offset = length;
  e.old_bytes = e.old_size > length
                    ? read_range(file, length, static_cast<std::size_t>(e.old_size - length))
                    : std::string();
  record(std::move(e));
}

void before_sync(Handle) {
  // A cut may fall just before a sync takes effect.
  if (state().recording) count_one();
}

void synced(Handle handle) {
  if (!state().recording) return;
  FileStatus info;
  if (real().status(handle, &info) != SysError::kNone) return;
  if (info.type == FileType::kDirectory) {
    // Compared as text: the directory must have been opened by the same spelling that the events'
    // paths carry.
    const std::string dir = seams::path_of(handle);
    for (Event& e : state().events) {
      if (is_dir_op(e) && e.dir == dir) e.durable = true;
    }
    return;
  }
  // Matching by serial number also covers writes made through another handle or before a rename.
  for (Event& e : state().events) {
    if (!is_dir_op(e) && e.dev == info.device && e.ino == info.number) e.durable = true;
  }
}

// Only counts. The event is stored by created after the call succeeds, so a failed create leaves
// nothing to undo.
void before_create() {
  if (state().recording) count_one();
}

void created(const std::string& path, bool directory) {
  if (!state().recording) return;
  Event e;
  e.kind = Kind::kCreate;
  e.directory = directory;
  e.dir = parent_of(path);
  e.path = path;
  state().dirs.insert(e.dir);
  if (directory) state().dirs.insert(path);
  record(std::move(e));
}

void before_rename(const std::string& from, const std::string& to) {
  if (!state().recording) return;
  count_one();
  Event e;
  e.kind = Kind::kRename;
  // Filed under the target's directory, so only a sync of that one makes the rename durable, even
  // when the source lies elsewhere.
  e.dir = parent_of(to);
  e.path = from;
  e.to = to;
  state().dirs.insert(e.dir);
  record(std::move(e));
}

void before_delete(const std::string& path, bool directory) {
  if (!state().recording) return;
  count_one();
  Event e;
  e.kind = Kind::kDelete;
  e.directory = directory;
  e.dir = parent_of(path);
  e.path = path;
  FileStatus info;
  if (real().status_at(kHere, path.c_str(), Follow::kNoFollow, &info) == SysError::kNone) {
    e.mode = info.permissions;
  }
  if (!directory) {
    // Content and permissions are saved while the name still exists; undo creates the file anew
    // from them.
    const Handle fd = open_path(path, kOpenRead | kOpenNoFollow);
    if (fd != kNoHandle) {
      if (real().status(fd, &info) == SysError::kNone) {
        e.mode = info.permissions;
        e.old_bytes = read_range(fd, 0, static_cast<std::size_t>(info.size));
      }
      real().close(fd);
    }
  }
  record(std::move(e));
}

}  // namespace hooks
}  // namespace zembra::host::power_loss
