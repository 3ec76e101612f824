#pragma once
// Test seam: what a power cut would lose. While recording, the file code
// reports every write, create, rename and delete, and every sync of a file or
// a directory. What has not been made durable by the sync it needs (a write
// by its file's sync, a create, rename or delete by its directory's sync) can
// then be dropped, so that tests see the disk as a power cut at that moment
// could leave it on ext4 with data=ordered. SIGKILL alone keeps the page cache
// and could never show a missing sync. Inert unless a test starts it.
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

namespace zembra::host::power_loss {

// Starts recording; the operation numbered `crash_before` (counted from 1,
// syncs included) throws SimulatedCrash instead of taking effect (0: never).
void start(int crash_before = 0);
// Stops recording and forgets everything.
void stop();
// Operations recorded since start.
int operations();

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
};
// Puts the disk as the cut would leave it. Returns the number of
// operations undone.
int cut_power(const Loss& loss);
// The largest number of not yet durable directory operations in any one
// directory, so a test can try every prefix.
int pending_dir_ops();
// All not yet durable directory operations, over all directories.
int all_pending_dir_ops();

// True while recording: the callers below need not spell out paths else.
bool recording();
// Called by the file code before each operation.
void before_write(int fd, off_t offset, std::size_t length);
void before_truncate(int fd, off_t length);
void synced_file(int fd);
void created(const std::string& host_path);
void before_rename(const std::string& from, const std::string& to);
void before_delete(const std::string& host_path);
void synced_directory(const std::string& host_dir);

}  // namespace zembra::host::power_loss
