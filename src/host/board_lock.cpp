#include "host/board_lock.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "host/dos_names.h"
#include "host/dos_path.h"
#include "host/file_calls.h"
#include "host/path_util.h"
#include "host/safe_open.h"

namespace zembra::host {
namespace {

// The directory the conference file's name really leads to, links
// followed, so that every name of the file finds the same lock file.
// Spelt with slashes, as host paths are: Windows spells what it finds with
// backslashes, which would leave no directory part to take.
std::string real_directory(const std::string& host_path) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(host_path, error);
  return error ? parent_of(host_path) : parent_of(real.generic_string());
}

}  // namespace

std::optional<BoardLock> BoardLock::beside(const RecordFile& conference_file) {
  const SystemCalls& calls = system_calls();
  const std::string dir = real_directory(resolve_host_path(conference_file.dos_path()));
  const std::string path = dir + "/" + kLockFileName;
  const std::string where = "open " + path;
  Handle dir_handle = kNoHandle;
  if (const SysError error =
          calls.open(kHere, dir.c_str(), kOpenRead | kOpenDirectory, 0, &dir_handle);
      error != SysError::kNone) {
    raise_for(error, where);
  }
  const OpenHandle directory(dir_handle);
  Handle opened = kNoHandle;
  SysError error =
      calls.open(directory.get(), kLockFileName,
                 kOpenReadWrite | kOpenCreate | kOpenExclusive | kOpenNoFollow, 0600, &opened);
  if (error == SysError::kExists) {
    error = calls.open(directory.get(), kLockFileName,
                       kOpenReadWrite | kOpenNoFollow | kOpenNoBlock, 0, &opened);
    if (error == SysError::kIsALink)
      throw UnsafeFile(Distrust::kLink, where + ": a symbolic link is not followed");
  } else if (error == SysError::kRefused || error == SysError::kNoSpace) {
    // A directory that takes no new file (read only, or full): the
    // conference file's own lock.
    return std::nullopt;
  }
  if (error != SysError::kNone) raise_for(error, where);
  OpenHandle file(opened);
  FileStatus info;
  if (calls.status(file.get(), &info) != SysError::kNone || info.type != FileType::kRegular ||
      info.links != 1 || !trusted_owner(info.owner)) {
    const bool plain = info.type == FileType::kRegular && info.links == 1;
    throw UnsafeFile(plain                             ? Distrust::kNotOwned
                     : info.type == FileType::kRegular ? Distrust::kLink
                                                       : Distrust::kWrongType,
                     where + (plain ? ": it belongs to user " + std::to_string(info.owner)
                                    : std::string(": not a plain file of Zembra's")));
  }
  // Ours, so ours to keep closed to everyone else.
  if ((info.permissions & 077) != 0) {
    if (const SysError changed = calls.set_identity(file.get(), 0600, info.owner, info.group);
        changed != SysError::kNone) {
      raise_for(changed, where);
    }
  }
  return BoardLock(file.release(), path);
}

BoardLock::~BoardLock() {
  if (handle_ != kNoHandle) (void)system_calls().close(handle_);
}

BoardLock::BoardLock(BoardLock&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), path_(std::move(other.path_)) {}

BoardLock& BoardLock::operator=(BoardLock&& other) noexcept {
  if (this != &other) {
    if (handle_ != kNoHandle) (void)system_calls().close(handle_);
    handle_ = std::exchange(other.handle_, kNoHandle);
    path_ = std::move(other.path_);
  }
  return *this;
}

bool BoardLock::try_lock(LockHolder& holder) {
  // Nobody but a Zembra of this user or root can open the file to hold it.
  holder.zembra = true;
  const SysError error = system_calls().lock(handle_, /*exclusive=*/true, &holder.pid);
  if (error == SysError::kNone) return true;
  if (error != SysError::kBusy) raise_for(error, "lock " + path_);
  return false;
}

}  // namespace zembra::host
