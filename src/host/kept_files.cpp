/*
 * Works on files through an open directory handle, so that renaming or replacing the directory's
 * path midway does not lead later calls elsewhere. A KeptDirectory is opened by path once, and
 * subdirectory opens further ones relative to it. Existing entries are opened through
 * open_checked, which throws UnsafeFile for links, wrong types and owners that trusted_owner turns
 * down; other failures become run-time errors. Names are converted from CP437 to UTF-8 for the
 * calls, while dos_path_ serves only descriptions. An AppendFile owns its own handle and can
 * outlive the directory it came from.
 */
#include "host/kept_files.h"

#include <utility>

#include "host/dos_names.h"
#include "host/dos_path.h"
#include "host/file_calls.h"
#include "host/path_util.h"
#include "host/safe_open.h"
#include "host/text.h"

namespace zembra::host {
namespace {

// Added to each open of a name inside a kept directory; the constructor's open of the directory
// itself goes without it.
constexpr unsigned kOpenFlags = kOpenNoFollow;

void sync_handle(Handle fd, const std::string& where) {
  const SysError error = system_calls().sync(fd, SyncDepth::kAll);
  // A host that cannot sync this kind of handle counts as success; otherwise no change could ever
  // finish there.
  if (error != SysError::kNone && error != SysError::kUnsupported) raise_for(error, where);
}

void close_handle(Handle fd) {
  if (fd != kNoHandle) (void)system_calls().close(fd);
}

}  // namespace

KeptDirectory::KeptDirectory(std::string_view dos_dir) : dos_path_(dos_directory_part(dos_dir)) {
  // resolve_host_path expects a file name, so a dummy "x" is put after the directory and parent_of
  // takes it off again.
  const std::string host = parent_of(resolve_host_path(std::string(dos_dir) + "x"));
  const SysError error =
      system_calls().open(kHere, host.c_str(), kOpenRead | kOpenDirectory, 0, &fd_);
  if (error != SysError::kNone) {
    fd_ = kNoHandle;
    // A missing directory is to read "Path not found", which error_for gives for kNotADirectory,
    // not "File not found".
    raise_for(error == SysError::kNotFound ? SysError::kNotADirectory : error, "open " + dos_path_);
  }
}

KeptDirectory::KeptDirectory(Handle fd, std::string dos_path)
    : fd_(fd), dos_path_(std::move(dos_path)) {}

KeptDirectory::~KeptDirectory() {
  close_handle(fd_);
}

KeptDirectory::KeptDirectory(KeptDirectory&& other) noexcept
    : fd_(std::exchange(other.fd_, kNoHandle)), dos_path_(std::move(other.dos_path_)) {}

KeptDirectory& KeptDirectory::operator=(KeptDirectory&& other) noexcept {
  if (this != &other) {
    close_handle(fd_);
    fd_ = std::exchange(other.fd_, kNoHandle);
    dos_path_ = std::move(other.dos_path_);
  }
  return *this;
}

// Opens first and then checks the opened handle, not the name, so the answer holds for the very
// object the caller will use even if the name is changed in between. The caller owns the returned
// handle.
Handle KeptDirectory::open_checked(std::string_view name, unsigned flags, bool directory) const {
  const std::string path = dos_path_ + std::string(name);
  const std::string host_name = cp437_to_utf8(name);
  const SystemCalls& calls = system_calls();
  Handle fd = kNoHandle;
  // Non-blocking, so that a FIFO planted under the name cannot hold us up.
  const SysError error =
      calls.open(fd_, host_name.c_str(),
                 flags | kOpenFlags | (directory ? kOpenDirectory : kOpenNoBlock), 0, &fd);
  if (error != SysError::kNone) {
    FileStatus info;
    // The error alone may not tell: opening a link as a directory without following it can report
    // "not a directory". A look at the name itself tells a link from a wrong type.
    const bool link =
        calls.status_at(fd_, host_name.c_str(), Follow::kNoFollow, &info) == SysError::kNone &&
        info.type == FileType::kLink;
    if (error == SysError::kIsALink || link)
      throw UnsafeFile(Distrust::kLink, path, "open " + path);
    if (error == SysError::kNotADirectory)
      throw UnsafeFile(Distrust::kWrongType, path, "open " + path);
    raise_for(error, "open " + path);
  }
  FileStatus info;
  if (const SysError status = calls.status(fd, &info); status != SysError::kNone) {
    close_handle(fd);
    raise_for(status, "open " + path);
  }
  Distrust why = Distrust::kLink;
  bool trusted = true;
  if (info.type != (directory ? FileType::kDirectory : FileType::kRegular)) {
    why = Distrust::kWrongType;
    trusted = false;
  } else if (!directory && info.links > 1) {
    // Another hard link means the file can also be changed under a name elsewhere. Directories are
    // exempt, since their link count is commonly above 1.
    why = Distrust::kLink;
    trusted = false;
  } else if (!trusted_owner(info.owner)) {
    why = Distrust::kNotOwned;
    trusted = false;
  }
  if (!trusted) {
    close_handle(fd);
    throw UnsafeFile(why, path, "open " + path);
  }
  return fd;
}

std::string KeptDirectory::identity() const {
  FileStatus info;
  if (const SysError error = system_calls().status(fd_, &info); error != SysError::kNone) {
    raise_for(error, "open " + dos_path_);
  }
  // Device and file number together identify the directory whatever path leads to it. The colon
  // keeps 1 and 23 ("1:23") apart from 12 and 3 ("12:3").
  return std::to_string(info.device) + ":" + std::to_string(info.number);
}

bool KeptDirectory::has(std::string_view name) const {
  FileStatus info;
  // A dangling link counts as present, and any failure of the call as absent.
  return system_calls().status_at(fd_, cp437_to_utf8(name).c_str(), Follow::kNoFollow, &info) ==
         SysError::kNone;
}

KeptDirectory KeptDirectory::subdirectory(std::string_view name, bool create, bool* created) const {
  bool made = false;
  if (create) {
    const SysError error = system_calls().make_directory(fd_, cp437_to_utf8(name).c_str(), 0755);
    if (error == SysError::kNone) {
      // An existing entry is no error here: made stays false and open_checked below judges what is
      // there.
      made = true;
    } else if (error != SysError::kExists) {
      raise_for(error, "create " + dos_path_ + std::string(name));
    }
  }
  if (created != nullptr) *created = made;
  const Handle fd = open_checked(name, kOpenRead, /*directory=*/true);
  return KeptDirectory(fd, dos_path_ + std::string(name) + "/");
}

std::vector<std::string> KeptDirectory::names() const {
  std::vector<std::string> found;
  // The lambda captures nothing, so it can serve as a plain callback; the vector reaches it
  // through context. Each name is copied as the listing delivers it.
  const auto keep = [](void* context, const ListedName& entry) {
    static_cast<std::vector<std::string>*>(context)->emplace_back(entry.name);
  };
  if (const SysError error = system_calls().list(fd_, keep, &found); error != SysError::kNone) {
    raise_for(error, "list " + dos_path_);
  }
  return found;
}

void KeptDirectory::create_file(std::string_view name, std::string_view bytes) const {
  const std::string path = dos_path_ + std::string(name);
  const std::string host_name = cp437_to_utf8(name);
  const SystemCalls& calls = system_calls();
  Handle fd = kNoHandle;
  // Exclusive creation refuses a name that exists. The cleanup below therefore removes only a file
  // this call made, not an earlier one.
  if (const SysError error =
          calls.open(fd_, host_name.c_str(), kOpenWrite | kOpenCreate | kOpenExclusive | kOpenFlags,
                     0644, &fd);
      error != SysError::kNone) {
    raise_for(error, "create " + path);
  }
  OpenHandle file(fd);
  // Closed before it is removed, because some hosts will not delete an open file. Both answers are
  // ignored so that the first error is the one reported.
  try {
    if (const SysError error = write_all_at(file.get(), bytes.data(), bytes.size(), 0);
        error != SysError::kNone) {
      raise_for(error, "write " + path);
    }
    sync_handle(file.get(), "sync " + path);
  } catch (const RuntimeError&) {
    (void)file.close();
    (void)calls.remove(fd_, host_name.c_str());
    throw;
  }
  // Closed by hand because the destructor would swallow the error. An interrupted close is
  // accepted: the bytes are already written and synced, and the handle is gone.
  if (const SysError error = file.close();
      error != SysError::kNone && error != SysError::kInterrupted) {
    raise_for(error, "close " + path);
  }
}

std::string KeptDirectory::read_file(std::string_view name) const {
  const OpenHandle file(open_checked(name, kOpenRead, /*directory=*/false));
  std::string bytes;
  if (const SysError error = read_whole(file.get(), bytes); error != SysError::kNone) {
    raise_for(error, "read " + dos_path_ + std::string(name));
  }
  return bytes;
}

AppendFile KeptDirectory::open_append(std::string_view name, bool* created) const {
  const std::string path = dos_path_ + std::string(name);
  Handle fd = kNoHandle;
  // Trying an exclusive creation first tells a new file from an old one in a single step. Only
  // kExists leads on to open_checked; created must not be null, unlike in subdirectory.
  const SysError error = system_calls().open(
      fd_, cp437_to_utf8(name).c_str(),
      kOpenReadWrite | kOpenAppend | kOpenCreate | kOpenExclusive | kOpenFlags, 0644, &fd);
  *created = error == SysError::kNone;
  if (!*created) {
    if (error != SysError::kExists) raise_for(error, "create " + path);
    fd = open_checked(name, kOpenReadWrite | kOpenAppend, /*directory=*/false);
  }
  return AppendFile(fd, path);
}

// Deletes the listed files through the held handle, whatever the directory is called by now, then
// removes the directory itself only if the name still leads to it. Files already missing are
// passed over, so a removal cut short can be repeated.
void KeptDirectory::remove_held(std::string_view name, const KeptDirectory& held,
                                std::span<const std::string_view> files) const {
  const SystemCalls& calls = system_calls();
  for (const std::string_view file : files) {
    if (const SysError error = calls.remove(held.fd_, cp437_to_utf8(file).c_str());
        error != SysError::kNone && error != SysError::kNotFound) {
      raise_for(error, "delete " + held.dos_path_ + std::string(file));
    }
  }
  const std::string host_name = cp437_to_utf8(name);
  FileStatus named;
  FileStatus opened;
  if (calls.status_at(fd_, host_name.c_str(), Follow::kNoFollow, &named) != SysError::kNone) return;
  if (const SysError error = calls.status(held.fd_, &opened); error != SysError::kNone) {
    raise_for(error, "delete " + held.dos_path_);
  }
  // File numbers are unique only within one device, so both must match; a different directory now
  // under the name is left alone.
  if (named.device != opened.device || named.number != opened.number) return;
  // A folder holding anything else is not emptied by us, and stays.
  if (const SysError error = calls.remove_directory(fd_, host_name.c_str());
      error != SysError::kNone && error != SysError::kNotEmpty && error != SysError::kExists) {
    raise_for(error, "delete " + dos_path_ + std::string(name));
  }
}

// Deletes the name only while it still leads to the open file. If either status call fails,
// identity cannot be shown and nothing is deleted.
void KeptDirectory::remove_if_same(std::string_view name, const AppendFile& file) const {
  const std::string host_name = cp437_to_utf8(name);
  const SystemCalls& calls = system_calls();
  FileStatus named;
  FileStatus held;
  if (calls.status_at(fd_, host_name.c_str(), Follow::kNoFollow, &named) != SysError::kNone) return;
  if (calls.status(file.fd_, &held) != SysError::kNone) return;
  if (named.device != held.device || named.number != held.number) return;
  if (const SysError error = calls.remove(fd_, host_name.c_str()); error != SysError::kNone) {
    raise_for(error, "delete " + dos_path_ + std::string(name));
  }
}

// create_file and append sync only the file; a new or removed name needs this sync of the
// directory to survive a crash.
void KeptDirectory::sync() const {
  sync_handle(fd_, "sync " + dos_path_);
}

AppendFile::~AppendFile() {
  close_handle(fd_);
}

AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, kNoHandle)), dos_path_(std::move(other.dos_path_)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    close_handle(fd_);
    fd_ = std::exchange(other.fd_, kNoHandle);
    dos_path_ = std::move(other.dos_path_);
  }
  return *this;
}

std::string AppendFile::read_all() const {
  std::string bytes;
  if (const SysError error = read_whole(fd_, bytes); error != SysError::kNone) {
    raise_for(error, "read " + dos_path_);
  }
  return bytes;
}

void AppendFile::append(std::string_view bytes) {
  // Taken before anything is written, as the length to go back to on failure.
  const std::int64_t old_size = size();
  // A line cut short by a crash before this run would have the new one glued
  // to it: it starts on a line of its own.
  char last = '\n';
  std::size_t got = 0;
  // Only the last byte is read, at old_size - 1. An empty file, or a byte that cannot be read,
  // counts as ending in a newline, so no line break is added.
  if (old_size > 0 &&
      (system_calls().read_at(fd_, &last, 1, old_size - 1, &got) != SysError::kNone || got != 1)) {
    last = '\n';
  }
  // After a file ending in "abc", the bytes "def" are written as "\r\ndef" in the same append.
  const std::string line = last == '\n' ? std::string(bytes) : "\r\n" + std::string(bytes);
  try {
    if (const SysError error = append_all(fd_, line.data(), line.size());
        error != SysError::kNone) {
      raise_for(error, "write " + dos_path_);
    }
    sync_handle(fd_, "sync " + dos_path_);
  } catch (const RuntimeError& error) {
    // A full disk can take part of the line: the log goes back to its old
    // length, so that no line of it is cut and none glued to the next.
    if (system_calls().truncate(fd_, old_size) != SysError::kNone ||
        system_calls().sync(fd_, SyncDepth::kAll) != SysError::kNone) {
      // Keeps the original error number and adds the warning only when the old length could not be
      // restored and synced.
      raise(error.code(), error.where() + " (part of the line may be left in it)");
    }
    throw;
  }
}

// Asked of the handle, so the answer stays right after the file is renamed.
std::int64_t AppendFile::size() const {
  FileStatus info;
  if (const SysError error = system_calls().status(fd_, &info); error != SysError::kNone) {
    raise_for(error, "length of " + dos_path_);
  }
  return info.size;
}

}  // namespace zembra::host
