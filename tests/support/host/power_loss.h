#pragma once
// Test seam: what a power cut would lose. While recording, a wrapper round
// the host's system calls notes every write, cut, create, rename, link and
// delete (of files and of directories), and every sync of a file or a
// directory. What has not been made durable by the sync it needs (a write
// by its file's sync, a create, rename or delete by its directory's sync) can
// then be dropped, so that tests see the disk as a power cut at that moment
// could leave it on ext4 with data=ordered. SIGKILL alone keeps the page cache
// and could never show a missing sync. The program itself carries none of it.
#include <cstddef>

namespace zembra::host::power_loss {

// Starts recording; the operation numbered `crash_before` (counted from 1,
// syncs included) throws SimulatedCrash instead of taking effect (0: never).
void start(int crash_before = 0);
// Stops recording and forgets everything.
void stop();
// Operations recorded since start.
int operations();

// The sector a disk writes whole.
inline constexpr std::size_t kSectorSize = 512;

// What the cut loses of what is not yet durable.
struct Loss {
  bool writes = true;  // writes not yet synced with their file
  // Of the creates, renames and deletes not yet synced with their directory,
  // the first `dir_ops_kept` survive (in each directory) and the rest are
  // lost; -1 keeps them all.
  int dir_ops_kept = 0;
  // When not -1: only this one of the pending directory operations (counted
  // over all directories, in the order they were made) is lost, whatever
  // dir_ops_kept says: a directory's operations need not reach the disk in
  // the order they were made.
  int dir_op_lost_alone = -1;
  // When not -1: this one of the pending writes longer than a sector
  // (counted in the order they were made) is torn: its first `torn_kept`
  // bytes reach the disk and the rest does not, whatever `writes` says of it.
  int torn_write = -1;
  std::size_t torn_kept = kSectorSize;
};
// Puts the disk as the cut would leave it. Returns the number of
// operations undone (a torn write counts).
int cut_power(const Loss& loss);
// The largest number of not yet durable directory operations in any one
// directory, so a test can try every prefix.
int pending_dir_ops();
// All not yet durable directory operations, over all directories.
int all_pending_dir_ops();
// The not yet durable writes longer than a sector, which a cut may tear.
int tearable_writes();

}  // namespace zembra::host::power_loss
