// The table of system calls on Windows. Names arrive in UTF-8 and are turned
// into UTF-16; a name in a directory handle is looked up in the directory
// the handle holds (names_in_directory.h), as openat looks it up.
#include <windows.h>
#include <winternl.h>

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "host/system_calls.h"
#include "host/win32/names_in_directory.h"

namespace zembra::host {
namespace {

SysError from_error(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return SysError::kNone;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return SysError::kNotFound;
    case ERROR_DIRECTORY:
      return SysError::kNotADirectory;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return SysError::kExists;
    case ERROR_CANT_RESOLVE_FILENAME:
      return SysError::kIsALink;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return SysError::kRefused;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return SysError::kNoSpace;
    case ERROR_NOT_SAME_DEVICE:
      return SysError::kAcrossDisks;
    case ERROR_TOO_MANY_OPEN_FILES:
      return SysError::kTooManyOpen;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return SysError::kIO;
    // Another program has the file open in a way ours cannot share, or
    // holds a lock on it: the BBS's nodes hold their files like this.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return SysError::kBusy;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
      return SysError::kUnsupported;
    case ERROR_DIR_NOT_EMPTY:
      return SysError::kNotEmpty;
    case ERROR_INVALID_HANDLE:
      return SysError::kBadHandle;
    default:
      return SysError::kOther;
  }
}

SysError last_error() {
  return from_error(GetLastError());
}

SysError result(BOOL ok) {
  return ok ? SysError::kNone : last_error();
}

std::string narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

// Wine tells a handle's volume by the name the file was opened under, and
// says 0 once that name is gone (a journal renamed into place while open);
// the volume found at the open stands in then.
class OpenVolumes {
 public:
  void note(HANDLE file, DWORD volume) {
    const std::lock_guard hold(mutex_);
    volumes_[file] = volume;
  }
  void forget(HANDLE file) {
    const std::lock_guard hold(mutex_);
    volumes_.erase(file);
  }
  DWORD of(HANDLE file) {
    const std::lock_guard hold(mutex_);
    const auto found = volumes_.find(file);
    return found == volumes_.end() ? 0 : found->second;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<HANDLE, DWORD> volumes_;
};

OpenVolumes& open_volumes() {
  static OpenVolumes volumes;
  return volumes;
}

DWORD volume_at_open(HANDLE file) {
  return open_volumes().of(file);
}

FileType type_of(DWORD attributes) {
  // Symbolic links, junctions and every other reparse point stand for
  // something elsewhere: the board refuses them all as it refuses links.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return FileType::kLink;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileType::kDirectory;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return FileType::kOther;
  return FileType::kRegular;
}

// The volume of a name in a directory when it can be told without asking:
// a name of one part, not followed through a reparse point, lies on its
// directory's volume. 0 when it cannot be told.
DWORD volume_of_name(Handle dir, const char* name, bool followed) {
  if (dir == kHere || followed || std::strpbrk(name, "/\\:") != nullptr) return 0;
  return volume_at_open(handle_of(dir));
}

// The facts of an open file on `volume`, or on the volume it asks for when
// that is 0. Asking a handle its volume costs wine a call to its mount
// manager (about a millisecond, a thousand times the rest), so it is asked
// once for each handle that cannot be told otherwise.
SysError status_of(HANDLE file, DWORD volume, FileStatus* out) {
  DWORD attributes = 0;
  std::uint64_t size = 0;
  if (volume == 0) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return last_error();
    attributes = info.dwFileAttributes;
    volume = info.dwVolumeSerialNumber != 0 ? info.dwVolumeSerialNumber : volume_at_open(file);
    out->number = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    out->links = info.nNumberOfLinks;
  } else {
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard)) {
      return last_error();
    }
    // The file's index, as GetFileInformationByHandle gives it.
    IO_STATUS_BLOCK io{};
    LARGE_INTEGER index{};
    const NTSTATUS status =
        NtQueryInformationFile(file, &io, &index, sizeof index, FileInternalInformation);
    if (!NT_SUCCESS(status)) return from_error(RtlNtStatusToDosError(status));
    attributes = basic.FileAttributes;
    out->number = static_cast<std::uint64_t>(index.QuadPart);
    size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    out->links = standard.NumberOfLinks;
  }
  out->type = type_of(attributes);
  out->device = volume;
  out->size = static_cast<std::int64_t>(size);
  // No owner bits on Windows: a read-only file is read for everybody.
  const bool read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  const bool directory = out->type == FileType::kDirectory;
  out->permissions = (directory ? 0555u : 0444u) | (read_only ? 0u : 0222u);
  out->owner = 0;
  out->group = 0;
  return SysError::kNone;
}

// Others may do anything with a file we have open, as on POSIX: the lock
// file is opened by every Zembra that wants the board, and the lock decides.
DWORD share_for(unsigned) {
  return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
}

SysError open_at(Handle dir, const char* name, unsigned flags, std::uint32_t, Handle* opened) {
  constexpr DWORD kAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE,
                               GENERIC_READ | GENERIC_WRITE};
  const unsigned access = flags & kOpenAccessMask;
  DWORD disposition = OPEN_EXISTING;
  if (flags & kOpenCreate) disposition = (flags & kOpenExclusive) ? CREATE_NEW : OPEN_ALWAYS;
  // Directories open only with backup semantics; a plain open of one is
  // let through too, so that it can say it is a directory.
  DWORD attributes = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS;
  if (flags & kOpenNoFollow) attributes |= FILE_FLAG_OPEN_REPARSE_POINT;
  DWORD desired = (flags & kOpenDirectory)
                      ? FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE
                      : kAccess[access];
  const HANDLE file =
      create_file_in(dir, name, desired, share_for(access), disposition, attributes);
  if (file == INVALID_HANDLE_VALUE) return last_error();
  FileStatus facts;
  const SysError looked =
      status_of(file, volume_of_name(dir, name, !(flags & kOpenNoFollow)), &facts);
  SysError refused = looked;
  if (looked == SysError::kNone) {
    if ((flags & kOpenNoFollow) && facts.type == FileType::kLink) {
      refused = SysError::kIsALink;
    } else if ((flags & kOpenDirectory) && facts.type != FileType::kDirectory) {
      refused = SysError::kNotADirectory;
    } else if (!(flags & kOpenDirectory) && facts.type == FileType::kDirectory &&
               access != kOpenRead) {
      refused = SysError::kIsADirectory;
    }
  }
  if (refused != SysError::kNone) {
    CloseHandle(file);
    return refused;
  }
  if (facts.device != 0) open_volumes().note(file, static_cast<DWORD>(facts.device));
  *opened = reinterpret_cast<Handle>(file);
  return SysError::kNone;
}

SysError close_handle(Handle file) {
  open_volumes().forget(handle_of(file));
  return result(CloseHandle(handle_of(file)));
}

OVERLAPPED at(std::int64_t offset) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
  where.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return where;
}

// One call moves at most this much; callers loop for the rest.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;

DWORD chunk(std::size_t size) {
  return static_cast<DWORD>(size < kMostAtOnce ? size : kMostAtOnce);
}

SysError read_at(Handle file, void* bytes, std::size_t size, std::int64_t offset,
                 std::size_t* done) {
  OVERLAPPED where = at(offset);
  DWORD got = 0;
  *done = 0;
  if (!ReadFile(handle_of(file), bytes, chunk(size), &got, &where)) {
    if (GetLastError() == ERROR_HANDLE_EOF) return SysError::kNone;
    return last_error();
  }
  *done = got;
  return SysError::kNone;
}

SysError write_with(Handle file, const void* bytes, std::size_t size, OVERLAPPED where,
                    std::size_t* done) {
  DWORD put = 0;
  *done = 0;
  if (!WriteFile(handle_of(file), bytes, chunk(size), &put, &where)) return last_error();
  *done = put;
  return SysError::kNone;
}

SysError write_at(Handle file, const void* bytes, std::size_t size, std::int64_t offset,
                  std::size_t* done) {
  return write_with(file, bytes, size, at(offset), done);
}

SysError append(Handle file, const void* bytes, std::size_t size, std::size_t* done) {
  // An offset of all ones writes at the end of the file, whatever its size.
  OVERLAPPED end{};
  end.Offset = 0xFFFFFFFFu;
  end.OffsetHigh = 0xFFFFFFFFu;
  return write_with(file, bytes, size, end, done);
}

SysError truncate(Handle file, std::int64_t length) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = length;
  return result(SetFileInformationByHandle(handle_of(file), FileEndOfFileInfo, &end, sizeof end));
}

SysError sync(Handle file, SyncDepth) {
  // FlushFileBuffers writes data and facts alike. A directory handle opened
  // for listing may not flush; a handle of it that may write can.
  if (FlushFileBuffers(handle_of(file))) return SysError::kNone;
  const DWORD refused = GetLastError();
  const HANDLE writable = ReOpenFile(handle_of(file), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     FILE_FLAG_BACKUP_SEMANTICS);
  if (writable == INVALID_HANDLE_VALUE) return from_error(refused);
  const SysError flushed = result(FlushFileBuffers(writable));
  CloseHandle(writable);
  return flushed;
}

SysError status(Handle file, FileStatus* out) {
  return status_of(handle_of(file), volume_at_open(handle_of(file)), out);
}

SysError look_at(Handle dir, const char* name, bool followed, FileStatus* out) {
  DWORD attributes = FILE_FLAG_BACKUP_SEMANTICS;
  if (!followed) attributes |= FILE_FLAG_OPEN_REPARSE_POINT;
  const HANDLE file = create_file_in(dir, name, FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     OPEN_EXISTING, attributes);
  if (file == INVALID_HANDLE_VALUE) return last_error();
  const SysError looked = status_of(file, volume_of_name(dir, name, followed), out);
  CloseHandle(file);
  return looked;
}

SysError status_at(Handle dir, const char* name, Follow follow, FileStatus* out) {
  // The name is looked at as itself first, which lies on its directory's
  // volume; only a reparse point is opened again to be followed, and its
  // target's volume asked.
  const SysError looked = look_at(dir, name, false, out);
  if (looked != SysError::kNone || follow == Follow::kNoFollow || out->type != FileType::kLink) {
    return looked;
  }
  return look_at(dir, name, true, out);
}

SysError rename(Handle from_dir, const char* from, Handle to_dir, const char* to, RenameMode mode) {
  return result(move_file_in(from_dir, from, to_dir, to, mode == RenameMode::kReplace));
}

SysError link(Handle from_dir, const char* from, Handle to_dir, const char* to) {
  return result(create_hard_link_in(from_dir, from, to_dir, to));
}

SysError remove(Handle dir, const char* name) {
  return result(delete_file_in(dir, name));
}

SysError make_directory(Handle dir, const char* name, std::uint32_t) {
  return result(create_directory_in(dir, name));
}

SysError remove_directory(Handle dir, const char* name) {
  return result(remove_directory_in(dir, name));
}

SysError list_open(HANDLE listing, ListVisitor visit, void* context) {
  alignas(LONGLONG) unsigned char buffer[64 * 1024];
  FILE_INFO_BY_HANDLE_CLASS next = FileIdBothDirectoryRestartInfo;
  for (;;) {
    if (!GetFileInformationByHandleEx(listing, next, buffer, sizeof buffer)) {
      const DWORD error = GetLastError();
      return error == ERROR_NO_MORE_FILES ? SysError::kNone : from_error(error);
    }
    next = FileIdBothDirectoryInfo;
    for (std::size_t offset = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer + offset);
      const std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L"..") {
        const std::string utf8 = narrow(name);
        visit(context, {utf8, type_of(entry->FileAttributes),
                        static_cast<std::uint64_t>(entry->FileId.QuadPart)});
      }
      if (entry->NextEntryOffset == 0) break;
      offset += entry->NextEntryOffset;
    }
  }
}

SysError list(Handle dir, ListVisitor visit, void* context) {
  // The directory's own records carry each file's id, so no file is opened
  // to learn it. A handle of its own for each listing, so that every one
  // starts from the top and sees the directory as it is now (wine keeps
  // what a handle listed once).
  const HANDLE listing = ReOpenFile(handle_of(dir), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    FILE_FLAG_BACKUP_SEMANTICS);
  if (listing == INVALID_HANDLE_VALUE) return last_error();
  const SysError listed = list_open(listing, visit, context);
  CloseHandle(listing);
  return listed;
}

// Far past any end a record file reaches: Windows' byte-range locks are
// mandatory, and this one must never stand in the way of a node's reads.
constexpr std::uint64_t kLockOffset = std::uint64_t{1} << 62;

SysError lock(Handle file, bool exclusive, long* holder) {
  OVERLAPPED where = at(static_cast<std::int64_t>(kLockOffset));
  DWORD how = LOCKFILE_FAIL_IMMEDIATELY;
  if (exclusive) how |= LOCKFILE_EXCLUSIVE_LOCK;
  if (LockFileEx(handle_of(file), how, 0, 1, 0, &where)) return SysError::kNone;
  const DWORD error = GetLastError();
  if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return from_error(error);
  *holder = 0;  // Windows does not say who holds it
  return SysError::kBusy;
}

// Deletion access takes part in the share checks: no handle may be open
// that does not share deletion, and none that does not can be opened while
// this one is. A node of the BBS, whose files are opened sharing reading and
// writing at most, is so kept out; our own handles share everything, and a
// rename asks for no more than deletion.
SysError hold(Handle dir, const char* name, Handle* held) {
  constexpr DWORD kAccess = DELETE | FILE_READ_ATTRIBUTES;
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE file = INVALID_HANDLE_VALUE;
  if (*name == '\0') {
    file = ReOpenFile(handle_of(dir), kAccess, kShare, 0);
  } else {
    file = create_file_in(dir, name, kAccess, kShare, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT);
  }
  if (file == INVALID_HANDLE_VALUE) return last_error();
  *held = reinterpret_cast<Handle>(file);
  return SysError::kNone;
}

// A new file takes its access rules from its directory; there are no owner
// bits to carry over.
SysError set_identity(Handle, std::uint32_t, std::uint32_t, std::uint32_t) {
  return SysError::kNone;
}

bool may_write(Handle dir, const char* name) {
  const DWORD attributes = file_attributes_in(dir, name);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY);
}

UserIds running_user() {
  return {};
}

std::int64_t process_id() {
  return static_cast<std::int64_t>(GetCurrentProcessId());
}

constexpr SystemCalls kWin32 = {
    open_at, close_handle, read_at, write_at,     append,    truncate,       sync,
    status,  status_at,    rename,  link,         remove,    make_directory, remove_directory,
    list,    lock,         hold,    set_identity, may_write, running_user,   process_id,
};

}  // namespace

const SystemCalls& host_system_calls() {
  return kWin32;
}

}  // namespace zembra::host
