#pragma once
// The lock that keeps a second Zembra off a board. It is taken on a file of
// Zembra's own, ZEMBRA.LCK, in the directory the conference file's name
// leads to (links followed, so every name of that file meets the same lock),
// created for the running user alone: a user who can only read the board's
// files cannot open it, so cannot hold it. The kernel drops it with the
// process.
#include <optional>
#include <string>

#include "host/record_file.h"
#include "host/system_calls.h"

namespace zembra::host {

inline constexpr const char* kLockFileName = "ZEMBRA.LCK";

class BoardLock {
 public:
  // The lock file beside the conference file, created when missing; nullopt
  // when the directory takes no new file (a read-only board, a full disk),
  // where the conference file's own lock has to do. A lock file that is a link, not a
  // plain file or another user's is refused (UnsafeFile), naming it.
  static std::optional<BoardLock> beside(const RecordFile& conference_file);
  ~BoardLock();
  BoardLock(BoardLock&& other) noexcept;
  BoardLock& operator=(BoardLock&& other) noexcept;
  BoardLock(const BoardLock&) = delete;
  BoardLock& operator=(const BoardLock&) = delete;

  // Held until this is destroyed or the process ends; false, with the
  // holder (a Zembra: nobody else can open the file), when it is taken.
  bool try_lock(LockHolder& holder);

 private:
  BoardLock(Handle handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  Handle handle_ = kNoHandle;
  std::string path_;
};

}  // namespace zembra::host
