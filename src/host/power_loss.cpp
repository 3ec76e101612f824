/*
 * Simulates a power cut on real files. While recording is on, hooks log what is needed to undo
 * each file operation, and the sync hooks mark the logged operations they cover as durable.
 * cut_power then picks which of the others are lost and undoes them. The hooks for writes,
 * truncations and deletes must run before the operation, since they save the old content from
 * disk. All of it shares one process-wide state without a lock, so calls must not overlap between
 * threads.
 */
#include "host/power_loss.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>
#include <vector>

#include "host/faults.h"
#include "host/path_util.h"

namespace zembra::host::power_loss {
namespace {

enum class Kind { kWrite, kTruncate, kCreate, kRename, kDelete };

// Writes and truncations are tied to device and inode, because the file may be renamed afterwards;
// creates, renames and deletes are tied to paths.
struct Event {
  Kind kind = Kind::kWrite;
  bool durable = false;
  dev_t dev = 0;  // the file written or truncated
  ino_t ino = 0;
  off_t offset = 0;
  off_t old_size = 0;
  std::string old_bytes;  // what the write covered, or the deleted file's content
  std::string dir;        // the directory of a create, rename or delete
  std::string path;       // created or deleted; the rename's source
  std::string to;         // the rename's target
  mode_t mode = 0600;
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

// With crash_before 3 two operations pass and the third throws before it is recorded. The count is
// raised before the comparison, so 0 never crashes.
void count_one() {
  State& s = state();
  if (++s.count == s.crash_before) throw SimulatedCrash{};
}

// Stops at the end of the file or on an error, so the result may be shorter than `length`: 10
// bytes at offset 95 of a 100-byte file give 5.
std::string read_range(int fd, off_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    const ssize_t got = pread(fd, bytes.data() + done, length - done, offset + done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

std::string path_of(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  // readlink adds no terminating NUL, so the length has to come from its result.
  const ssize_t n = readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

Event file_event(Kind kind, int fd) {
  Event e;
  e.kind = kind;
  struct stat info {};
  if (fstat(fd, &info) == 0) {
    e.dev = info.st_dev;
    e.ino = info.st_ino;
    e.old_size = info.st_size;
  }
  const std::string path = path_of(fd);
  // find_file searches only these directories, so a file's directory must be noted here for its
  // bytes to be put back.
  if (!path.empty()) state().dirs.insert(parent_of(path));
  return e;
}

// Where the file of a write lives now, found by its inode.
std::string find_file(dev_t dev, ino_t ino) {
  for (const std::string& dir : state().dirs) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) continue;
    std::string found;
    while (dirent* entry = readdir(d)) {
      const std::string path = dir + "/" + entry->d_name;
      struct stat info {};
      // lstat, so that a symbolic link to the file is not taken for the file.
      if (lstat(path.c_str(), &info) == 0 && info.st_dev == dev && info.st_ino == ino) {
        found = path;
        break;
      }
    }
    closedir(d);
    if (!found.empty()) return found;
  }
  return {};
}

void put_back_bytes(const Event& e) {
  const std::string path = find_file(e.dev, e.ino);
  if (path.empty()) return;  // its create is lost too
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  if (!e.old_bytes.empty()) (void)!pwrite(fd, e.old_bytes.data(), e.old_bytes.size(), e.offset);
  struct stat info {};
  // The write had grown the file: 10 bytes at offset 95 made 100 bytes into 105. The 5 old bytes
  // are back, and cutting to 100 drops the rest.
  if (fstat(fd, &info) == 0 && info.st_size > e.old_size && e.kind == Kind::kWrite) {
    (void)!ftruncate(fd, e.old_size);
  }
  close(fd);
}

void undo(const Event& e) {
  switch (e.kind) {
    case Kind::kWrite:
      put_back_bytes(e);
      break;
    case Kind::kTruncate: {
      // Writing the saved tail at the shorter length grows the file again: 100 bytes cut to 40 get
      // their last 60 back at offset 40.
      const std::string path = find_file(e.dev, e.ino);
      const int fd = path.empty() ? -1 : open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd >= 0) {
        (void)!pwrite(fd, e.old_bytes.data(), e.old_bytes.size(), e.offset);
        close(fd);
      }
      break;
    }
    case Kind::kCreate:
      unlink(e.path.c_str());
      break;
    case Kind::kRename:
      // When the old name is taken again, the rename back fails and leaves that file alone.
      renameat2(AT_FDCWD, e.to.c_str(), AT_FDCWD, e.path.c_str(), RENAME_NOREPLACE);
      break;
    case Kind::kDelete: {
      const int fd = open(e.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, e.mode);
      if (fd >= 0) {
        (void)!write(fd, e.old_bytes.data(), e.old_bytes.size());
        close(fd);
      }
      break;
    }
  }
}

bool is_dir_op(const Event& e) {
  return e.kind == Kind::kCreate || e.kind == Kind::kRename || e.kind == Kind::kDelete;
}

void record(Event e) {
  state().events.push_back(std::move(e));
}

}  // namespace

void start(int crash_before) {
  state() = State{};
  state().recording = true;
  state().crash_before = crash_before;
}

// Forgets the events too, so cut_power and the counts have to be asked first.
void stop() {
  state() = State{};
}

bool recording() {
  return state().recording;
}

// Syncs count as well. After a full run with crash_before 0, this is the highest crash_before that
// would still stop an identical run.
int operations() {
  return state().count;
}

// The largest number pending in a single directory: 3 in one and 2 in another give 3, from where
// on dir_ops_kept loses nothing.
int pending_dir_ops() {
  std::map<std::string, int> per_dir;
  int most = 0;
  for (const Event& e : state().events) {
    if (is_dir_op(e) && !e.durable) most = std::max(most, ++per_dir[e.dir]);
  }
  return most;
}

// The sum over the directories bounds dir_op_lost_alone: 5 pending operations have the indexes 0
// to 4.
int all_pending_dir_ops() {
  int pending = 0;
  for (const Event& e : state().events) pending += is_dir_op(e) && !e.durable ? 1 : 0;
  return pending;
}

int cut_power(const Loss& loss) {
  // Which of each directory's pending operations survive: the first ones,
  // or all but one.
  std::map<std::string, int> seen;
  int overall = 0;
  std::vector<bool> lost(state().events.size());
  for (std::size_t i = 0; i < state().events.size(); ++i) {
    const Event& e = state().events[i];
    if (e.durable) continue;
    if (is_dir_op(e)) {
      const int position = seen[e.dir]++;
      // `position` counts within a directory, `overall` across them. With dir_ops_kept 2, each
      // directory loses its third pending operation and those after it. A dir_op_lost_alone of 0
      // or more takes precedence; with both negative, none is lost at this step.
      lost[i] = loss.dir_op_lost_alone >= 0
                    ? overall == loss.dir_op_lost_alone
                    : loss.dir_ops_kept >= 0 && position >= loss.dir_ops_kept;
      ++overall;
    } else {
      lost[i] = loss.writes;
    }
  }
  // A later operation on a name that a lost one made or took away could not
  // have reached the disk without it: it is lost too.
  for (std::size_t i = 0; i < state().events.size(); ++i) {
    const Event& e = state().events[i];
    if (!lost[i] || !is_dir_op(e)) continue;
    for (std::size_t later = i + 1; later < state().events.size(); ++later) {
      const Event& l = state().events[later];
      if (!is_dir_op(l) || l.durable) continue;
      const auto touches = [&l](const std::string& name) {
        return !name.empty() && (l.path == name || l.to == name);
      };
      // The outer loop runs forward, so a loss spreads along a chain: a lost create of A takes the
      // rename of A to B with it, and that takes a later delete of B.
      if (touches(e.path) || touches(e.to)) lost[later] = true;
    }
  }
  int undone = 0;
  // Newest first, so that each undo meets the names and bytes its operation left.
  for (std::size_t i = state().events.size(); i-- > 0;) {
    if (!lost[i]) continue;
    undo(state().events[i]);
    ++undone;
  }
  return undone;
}

void before_write(int fd, off_t offset, std::size_t length) {
  if (!state().recording) return;
  count_one();
  Event e = file_event(Kind::kWrite, fd);
  e.offset = offset;
  // pread needs a descriptor open for reading; on a write-only one nothing would be saved.
  e.old_bytes = read_range(fd, offset, length);
  record(std::move(e));
}

void before_truncate(int fd, off_t length) {
  if (!state().recording) return;
  count_one();
  Event e = file_event(Kind::kTruncate, fd);
  e.offset = length;
  e.old_bytes = e.old_size > length
                    ? read_range(fd, length, static_cast<std::size_t>(e.old_size - length))
                    : std::string();
  record(std::move(e));
}

void synced_file(int fd) {
  if (!state().recording) return;
  // A cut may fall just before a sync takes effect.
  count_one();
  struct stat info {};
  if (fstat(fd, &info) != 0) return;
  for (Event& e : state().events) {
    // Matching by inode also covers writes made through other descriptors of the file. Its name
    // stays pending until the directory is synced.
    if (!is_dir_op(e) && e.dev == info.st_dev && e.ino == info.st_ino) e.durable = true;
  }
}

void created(const std::string& host_path) {
  if (!state().recording) return;
  count_one();
  Event e;
  e.kind = Kind::kCreate;
  e.dir = parent_of(host_path);
  e.path = host_path;
  state().dirs.insert(e.dir);
  record(std::move(e));
}

void before_rename(const std::string& from, const std::string& to) {
  if (!state().recording) return;
  count_one();
  Event e;
  e.kind = Kind::kRename;
  // The rename is filed under the target's directory, so syncing only a different source directory
  // leaves it pending.
  e.dir = parent_of(to);
  e.path = from;
  e.to = to;
  state().dirs.insert(e.dir);
  record(std::move(e));
}

void before_delete(const std::string& host_path) {
  if (!state().recording) return;
  count_one();
  Event e;
  e.kind = Kind::kDelete;
  e.dir = parent_of(host_path);
  e.path = host_path;
  // Content and mode have to be copied now; after the delete the path no longer leads to them.
  const int fd = open(host_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    struct stat info {};
    if (fstat(fd, &info) == 0) {
      e.mode = info.st_mode & 07777;
      e.old_bytes = read_range(fd, 0, static_cast<std::size_t>(info.st_size));
    }
    close(fd);
  }
  record(std::move(e));
}

void synced_directory(const std::string& host_dir) {
  if (!state().recording) return;
  count_one();
  for (Event& e : state().events) {
    // Compared as text, so `host_dir` must be spelled the way parent_of spells it for the recorded
    // paths.
    if (is_dir_op(e) && e.dir == host_dir) e.durable = true;
  }
}

}  // namespace zembra::host::power_loss
