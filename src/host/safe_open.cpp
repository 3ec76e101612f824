/*
 * Opens names that other users may have planted or may swap during the call. The pattern is to
 * open first without following links and then judge the open handle, since a check by name could
 * be about a different file than the one opened. A link is reported as kIsALink and goes, where
 * the kind of opening allows it, through one shared routine that checks its owner and target. The
 * plain structs and handles used here do not close themselves, so each refusal after a successful
 * open closes the handle before it raises.
 */
#include "host/safe_open.h"

#include "host/file_calls.h"
#include "host/path_util.h"

namespace zembra::host {
namespace {

// Read-write first; a file that refuses it is opened for writing only, then
// for reading only.
OpenedFile open_with_fallbacks(Handle dir, const std::string& name, unsigned extra_flags,
                               SysError& error) {
  constexpr struct {
    unsigned flags;
    OpenMode mode;
  } kAttempts[] = {{kOpenReadWrite, OpenMode::kReadWrite},
                   {kOpenWrite, OpenMode::kWriteOnly},
                   {kOpenRead, OpenMode::kReadOnly}};
  for (const auto& attempt : kAttempts) {
    Handle opened = kNoHandle;
    error = system_calls().open(dir, name.c_str(), attempt.flags | extra_flags, 0, &opened);
    if (error == SysError::kNone) return {opened, attempt.mode, false};
    // Only a refusal can turn out differently with less access. A missing name or a link ends the
    // loop at once, so the caller gets that error and can create the file or apply the link rule.
    if (error != SysError::kRefused) break;
  }
  // Still kNoHandle, with `error` holding the reason from the last attempt. On a read-only file
  // system the first two attempts are refused and the third opens the file for reading.
  return {};
}

bool is_regular(Handle file, FileStatus* status = nullptr) {
  FileStatus seen;
  // Asks the handle and not the name, so the answer holds for the file really opened even if the
  // name has changed since.
  const bool regular =
      system_calls().status(file, &seen) == SysError::kNone && seen.type == FileType::kRegular;
  if (status != nullptr) *status = seen;
  return regular;
}

void require_regular(OpenedFile& file, const std::string& where) {
  if (!is_regular(file.handle)) {
    (void)system_calls().close(file.handle);
    // The caller's struct must not keep the number of a closed handle.
    file.handle = kNoHandle;
    raise(Err::kPathFileAccessError, where);
  }
}

// Follows a link only as the protected-symlinks rule would, and makes sure the
// file opened is the one the link named when it was checked; for reading
// only, never blocking, when `to_read` says so.
OpenedFile open_through_link(Handle dir, const std::string& name, const std::string& where,
                             bool to_read) {
  const SystemCalls& calls = system_calls();
  FileStatus link;
  if (const SysError error = calls.status_at(dir, name.c_str(), Follow::kNoFollow, &link);
      error != SysError::kNone) {
    raise_for(error, where);
  }
  // The owner of the link itself counts here, not that of its target: whoever made the link chose
  // where it points.
  if (!trusted_owner(link.owner)) {
    throw UnsafeFile(Distrust::kLink, where + ": a symbolic link of user " +
                                          std::to_string(link.owner) + " is not followed");
  }
  FileStatus target;
  // A dangling link is refused because there is no target identity to compare with after the
  // opening.
  if (calls.status_at(dir, name.c_str(), Follow::kFollow, &target) != SysError::kNone) {
    throw UnsafeFile(Distrust::kLink, where + ": a symbolic link to nothing is not followed");
  }
  SysError error = SysError::kNone;
  OpenedFile file;
  if (to_read) {
    file.mode = OpenMode::kReadOnly;
    // Opened without kOpenNoFollow, as the link is now meant to be followed.
    error = calls.open(dir, name.c_str(), kOpenRead | kOpenNoBlock, 0, &file.handle);
  } else {
    file = open_with_fallbacks(dir, name, 0, error);
  }
  if (file.handle == kNoHandle) raise_for(error, where);
  FileStatus opened;
  // The link can be pointed elsewhere between the status call and the open. If the target was
  // number 500 and the opened file is number 501, or lies on another device, the handle is closed
  // and the file refused.
  if (calls.status(file.handle, &opened) != SysError::kNone || opened.device != target.device ||
      opened.number != target.number) {
    (void)calls.close(file.handle);
    throw UnsafeFile(Distrust::kLink, where + ": the symbolic link changed while it was opened");
  }
  require_regular(file, where);
  return file;
}

[[noreturn]] void raise_creation_error(SysError error, const std::string& where) {
  // With a create a missing entry can only mean a missing directory.
  if (error == SysError::kNotFound) raise(Err::kPathNotFound, where);
  raise_for(error, where);
}

}  // namespace

bool trusted_owner(unsigned owner_uid) {
  return owner_uid == 0 || owner_uid == system_calls().running_user().user;
}

OpenedFile open_board_file(Handle dir, const std::string& name, const std::string& where) {
  // Two rounds cover a name made by someone else between the failed open and the creation: the
  // first gets kNotFound and then kExists, the second opens what is there now. If the name
  // vanishes and reappears once more, the call gives up instead of looping.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SysError error = SysError::kNone;
    OpenedFile file = open_with_fallbacks(dir, name, kOpenNoFollow, error);
    if (file.handle != kNoHandle) {
      require_regular(file, where);
      return file;
    }
    if (error == SysError::kIsALink) return open_through_link(dir, name, where, /*to_read=*/false);
    if (error != SysError::kNotFound) raise_for(error, where);
    Handle created = kNoHandle;
    // kOpenExclusive makes the creation fail when the name has appeared meanwhile, so `created` is
    // true only for a file made here. RecordFile relies on that to update its index.
    error = system_calls().open(dir, name.c_str(),
                                kOpenReadWrite | kOpenCreate | kOpenExclusive | kOpenNoFollow, 0666,
                                &created);
    if (error == SysError::kNone) return {created, OpenMode::kReadWrite, true};
    // Someone made the name in the meantime: look at what is there now.
    if (error == SysError::kExists) continue;
    raise_creation_error(error, where);
  }
  throw UnsafeFile(Distrust::kLink, where + ": the name keeps changing");
}

Handle create_new_file(Handle dir, const std::string& name, const std::string& where) {
  Handle created = kNoHandle;
  // Unlike open_board_file this has no second look: a name already taken is an error. Mode 0600
  // keeps group and others out from the start; RecordFile::take_identity can set another mode
  // later.
  const SysError error = system_calls().open(
      dir, name.c_str(), kOpenReadWrite | kOpenCreate | kOpenExclusive | kOpenNoFollow, 0600,
      &created);
  if (error != SysError::kNone) raise_creation_error(error, where);
  return created;
}

OpenedFile open_own_file(Handle dir, const std::string& name, const std::string& where) {
  SysError error = SysError::kNone;
  // kOpenNoBlock lets a FIFO be opened without waiting for its other end, so that the type check
  // below can turn it down.
  OpenedFile file = open_with_fallbacks(dir, name, kOpenNoFollow | kOpenNoBlock, error);
  if (file.handle == kNoHandle) {
    if (error == SysError::kIsALink)
      throw UnsafeFile(Distrust::kLink, where + ": a symbolic link is not followed");
    raise_for(error, where);
  }
  FileStatus info;
  // The owner is read from the open handle, so replacing the name after the open cannot change the
  // verdict.
  if (!is_regular(file.handle, &info) || !trusted_owner(info.owner)) {
    (void)system_calls().close(file.handle);
    const bool regular = info.type == FileType::kRegular;
    throw UnsafeFile(regular ? Distrust::kNotOwned : Distrust::kWrongType,
                     where + (regular ? ": it belongs to user " + std::to_string(info.owner)
                                      : std::string(": not a plain file")));
  }
  return file;
}

Handle open_to_inspect(Handle dir, const std::string& name, const std::string& host_path,
                       const std::string& where) {
  Handle opened = kNoHandle;
  const SysError error =
      system_calls().open(dir, name.c_str(), kOpenRead | kOpenNoBlock | kOpenNoFollow, 0, &opened);
  if (error == SysError::kNotFound) raise_missing(host_path, where);
  // Through a link only by the rule for a file to be changed.
  if (error == SysError::kIsALink) return open_through_link(dir, name, where, true).handle;
  if (error != SysError::kNone) raise_for(error, where);
  if (!is_regular(opened)) {
    (void)system_calls().close(opened);
    raise(Err::kPathFileAccessError, where);
  }
  return opened;
}

}  // namespace zembra::host
