// The table of system calls on a POSIX host (Linux: renameat2 and the
// open-file-description locks are its own).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/system_calls.h"

namespace zembra::host {
namespace {

// Folds errno into the host-neutral codes, several to one: EACCES, EPERM and EROFS all come out as
// kRefused. Zero maps to kNone, which list relies on to report a listing that ended cleanly.
SysError from_errno(int error_number) {
  switch (error_number) {
    case 0:
      return SysError::kNone;
    case ENOENT:
      return SysError::kNotFound;
    case ENOTDIR:
      return SysError::kNotADirectory;
    case EISDIR:
      return SysError::kIsADirectory;
    case EEXIST:
      return SysError::kExists;
    case ELOOP:
      return SysError::kIsALink;
    case EACCES:
    case EPERM:
    case EROFS:
      return SysError::kRefused;
    case ENOSPC:
    case EDQUOT:
      return SysError::kNoSpace;
    case EXDEV:
      return SysError::kAcrossDisks;
    case EMFILE:
    case ENFILE:
      return SysError::kTooManyOpen;
    case EIO:
      return SysError::kIO;
    case EINTR:
      return SysError::kInterrupted;
    case EAGAIN:
    case ENXIO:
      return SysError::kBusy;
    case EINVAL:
    case ENOSYS:
    case ENOTSUP:
      return SysError::kUnsupported;
    case ENOTEMPTY:
      return SysError::kNotEmpty;
    case EBADF:
      return SysError::kBadHandle;
    default:
      return SysError::kOther;
  }
}

// For calls that return 0 on success. errno must still be the call's own, so nothing may run
// between the two.
SysError result(int value) {
  return value == 0 ? SysError::kNone : from_errno(errno);
}

// AT_FDCWD makes relative names resolve in the current directory; an absolute name ignores the
// directory either way.
int fd_of(Handle handle) {
  return handle == kHere ? AT_FDCWD : static_cast<int>(handle);
}

FileType type_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return FileType::kRegular;
  if (S_ISDIR(mode)) return FileType::kDirectory;
  if (S_ISLNK(mode)) return FileType::kLink;
  return FileType::kOther;
}

FileType type_of_listing(unsigned char type) {
  switch (type) {
    case DT_REG:
      return FileType::kRegular;
    case DT_DIR:
      return FileType::kDirectory;
    case DT_LNK:
      return FileType::kLink;
    // Some filesystems leave the type out of their entries. Keeping that apart from kOther tells
    // the caller to ask for the status instead.
    case DT_UNKNOWN:
      return FileType::kUnknown;
    default:
      return FileType::kOther;
  }
}

void fill(const struct stat& info, FileStatus* status) {
  status->type = type_of_mode(info.st_mode);
  status->device = static_cast<std::uint64_t>(info.st_dev);
  status->number = static_cast<std::uint64_t>(info.st_ino);
  status->size = static_cast<std::int64_t>(info.st_size);
  // Drops the file type bits and keeps the nine permission bits with set-user-ID, set-group-ID and
  // sticky.
  status->permissions = static_cast<std::uint32_t>(info.st_mode & 07777);
  status->owner = static_cast<std::uint32_t>(info.st_uid);
  status->group = static_cast<std::uint32_t>(info.st_gid);
  status->links = static_cast<std::uint32_t>(info.st_nlink);
}

// Writes `*opened` only on success. `permissions` count only when the call creates the file, and
// the umask is taken off them. O_CLOEXEC is set on every open, so no descriptor passes into a
// program started by exec.
SysError open_at(Handle dir, const char* name, unsigned flags, std::uint32_t permissions,
                 Handle* opened) {
  // Indexed by the access bits of `flags`, so the entries must stay in the order of those flag
  // values.
  constexpr int kAccess[] = {O_RDONLY, O_WRONLY, O_RDWR, O_RDWR};
  int os_flags = kAccess[flags & kOpenAccessMask] | O_CLOEXEC;
  if (flags & kOpenCreate) os_flags |= O_CREAT;
  if (flags & kOpenExclusive) os_flags |= O_EXCL;
  if (flags & kOpenNoFollow) os_flags |= O_NOFOLLOW;
  if (flags & kOpenDirectory) os_flags |= O_DIRECTORY;
  if (flags & kOpenAppend) os_flags |= O_APPEND;
  if (flags & kOpenNoBlock) os_flags |= O_NONBLOCK;
  const int fd = openat(fd_of(dir), name, os_flags, static_cast<mode_t>(permissions));
  if (fd < 0) {
    // A name that is a link with O_NOFOLLOW | O_DIRECTORY says "not a
    // directory"; what it is, is a link.
    const int error_number = errno;
    struct stat info {};
    // fstatat may overwrite errno, hence the copy taken first. A plain file under the name still
    // reports kNotADirectory.
    if (error_number == ENOTDIR && (flags & kOpenNoFollow) &&
        fstatat(fd_of(dir), name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
      return SysError::kIsALink;
    }
    return from_errno(error_number);
  }
  *opened = fd;
  return SysError::kNone;
}

// Linux gives up the descriptor even when close reports an error, so kInterrupted from here must
// not be retried: the number may already belong to another file.
SysError close_handle(Handle file) {
  return result(::close(static_cast<int>(file)));
}

// Leaves the descriptor's own position alone. A short count is still kNone, and 0 in `*done` for a
// nonzero size means the offset is at or past the end, so a caller that needs all the bytes has to
// loop.
SysError read_at(Handle file, void* bytes, std::size_t size, std::int64_t offset,
                 std::size_t* done) {
  const ssize_t got = pread(static_cast<int>(file), bytes, size, static_cast<off_t>(offset));
  if (got < 0) return from_errno(errno);
  *done = static_cast<std::size_t>(got);
  return SysError::kNone;
}

// May write fewer bytes than asked and still return kNone. On Linux a descriptor opened with
// O_APPEND puts the bytes at the end whatever the offset says, so such a handle belongs with
// append.
SysError write_at(Handle file, const void* bytes, std::size_t size, std::int64_t offset,
                  std::size_t* done) {
  const ssize_t put = pwrite(static_cast<int>(file), bytes, size, static_cast<off_t>(offset));
  if (put < 0) return from_errno(errno);
  *done = static_cast<std::size_t>(put);
  return SysError::kNone;
}

// It is kOpenAppend at opening that sends each write to the current end, even when another process
// has grown the file since; without it the bytes go to the descriptor's position.
SysError append(Handle file, const void* bytes, std::size_t size, std::size_t* done) {
  const ssize_t put = ::write(static_cast<int>(file), bytes, size);
  if (put < 0) return from_errno(errno);
  *done = static_cast<std::size_t>(put);
  return SysError::kNone;
}

SysError truncate(Handle file, std::int64_t length) {
  return result(ftruncate(static_cast<int>(file), static_cast<off_t>(length)));
}

// fdatasync skips metadata that reading the data back does not need, such as timestamps, but still
// flushes a changed size. Neither call makes the file's name durable; that takes a sync of its
// directory.
SysError sync(Handle file, SyncDepth depth) {
  const int fd = static_cast<int>(file);
  return result(depth == SyncDepth::kData ? fdatasync(fd) : fsync(fd));
}

SysError status(Handle file, FileStatus* out) {
  struct stat info {};
  if (fstat(static_cast<int>(file), &info) != 0) return from_errno(errno);
  fill(info, out);
  return SysError::kNone;
}

SysError status_at(Handle dir, const char* name, Follow follow, FileStatus* out) {
  struct stat info {};
  // Not followed, a link is described itself and its type comes out as kLink; followed, a dangling
  // link gives kNotFound.
  const int flags = follow == Follow::kFollow ? 0 : AT_SYMLINK_NOFOLLOW;
  if (fstatat(fd_of(dir), name, &info, flags) != 0) return from_errno(errno);
  fill(info, out);
  return SysError::kNone;
}

SysError rename(Handle from_dir, const char* from, Handle to_dir, const char* to, RenameMode mode) {
  if (mode == RenameMode::kReplace)
    return result(renameat(fd_of(from_dir), from, fd_of(to_dir), to));
  // The test for a taken name is part of the rename, so a file created at the last moment is not
  // overwritten but reported as kExists. A filesystem without the flag answers EINVAL, seen as
  // kUnsupported.
  return result(renameat2(fd_of(from_dir), from, fd_of(to_dir), to, RENAME_NOREPLACE));
}

SysError link(Handle from_dir, const char* from, Handle to_dir, const char* to) {
  // With flags 0 a source that is a symbolic link is linked itself, not its target.
  return result(linkat(fd_of(from_dir), from, fd_of(to_dir), to, 0));
}

SysError remove(Handle dir, const char* name) {
  // Without AT_REMOVEDIR a directory is refused, so directories have to go through
  // remove_directory, which takes only empty ones.
  return result(unlinkat(fd_of(dir), name, 0));
}

SysError make_directory(Handle dir, const char* name, std::uint32_t permissions) {
  return result(mkdirat(fd_of(dir), name, static_cast<mode_t>(permissions)));
}

SysError remove_directory(Handle dir, const char* name) {
  return result(unlinkat(fd_of(dir), name, AT_REMOVEDIR));
}

// Calls `visit` while reading, so entries may already have been handed out when the result turns
// out to be an error. The name points into the stream's buffer and must be copied to outlive the
// visit.
SysError list(Handle dir, ListVisitor visit, void* context) {
  // A description of its own, so that every listing starts at the top and
  // the handle's own position is left alone.
  const int listing_fd = openat(fd_of(dir), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing_fd < 0) return from_errno(errno);
  // On success the stream owns listing_fd and closedir closes it; only the failure branch closes
  // it by hand.
  DIR* stream = fdopendir(listing_fd);
  if (stream == nullptr) {
    const int error_number = errno;
    ::close(listing_fd);
    return from_errno(error_number);
  }
  // readdir returns null both at the end and on an error, and only errno tells them apart, so it
  // is cleared before each call; the visitor may have changed it too.
  errno = 0;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      visit(context,
            {name, type_of_listing(entry->d_type), static_cast<std::uint64_t>(entry->d_ino)});
    }
    errno = 0;
  }
  // A listing cut short by an error says nothing for certain.
  const int error_number = errno;
  closedir(stream);
  return from_errno(error_number);
}

// Covers a single byte counted from the start of the file. l_pid stays 0, which F_OFD_SETLK
// requires.
struct flock lock_at(off_t offset, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = offset;
  lock.l_len = 1;
  return lock;
}

// Far past any end a record file reaches, so the lock never meets the byte
// ranges a BBS locks its records with.
constexpr off_t kLockOffset = off_t{1} << 62;

// Does not wait. `*holder` is written only with kBusy: the holder's process id, or 0 when none is
// found, as when the holder is this same process, whose own locks F_GETLK does not report.
SysError lock(Handle file, bool exclusive, long* holder) {
  const int fd = static_cast<int>(file);
  const short type = exclusive ? F_WRLCK : F_RDLCK;
  // The open-file-description lock is the one that counts: it lives as long
  // as this descriptor, whatever other descriptors of the file come and go.
  struct flock lock = lock_at(kLockOffset, type);
  if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    // These two mean that somebody holds a conflicting lock; other errors are failures of the call
    // itself.
    if (errno != EAGAIN && errno != EACCES) return from_errno(errno);
    // Such locks do not say who holds them; the holder's process lock on the
    // next byte does.
    struct flock probe = lock_at(kLockOffset + 1, F_WRLCK);
    *holder = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? probe.l_pid : 0;
    return SysError::kBusy;
  }
  // A process lock vanishes when its process closes any descriptor of the file, so this byte can
  // inform but not guard. A shared holder leaves a read lock here, which the write-lock probe
  // above meets as well.
  struct flock beacon = lock_at(kLockOffset + 1, type);
  (void)fcntl(fd, F_SETLK, &beacon);  // only tells others our process id
  return SysError::kNone;
}

// Nothing keeps another program from opening a file here: a node of the BBS
// that has one open keeps its own description of it, whatever we rename.
SysError hold(Handle, const char*, Handle* held) {
  *held = kNoHandle;
  return SysError::kNone;
}

SysError set_identity(Handle file, std::uint32_t permissions, std::uint32_t owner,
                      std::uint32_t group) {
  const int fd = static_cast<int>(file);
  if (fchmod(fd, static_cast<mode_t>(permissions)) != 0) return from_errno(errno);
  // Giving a file to another owner takes privilege. An ordinary user gets kRefused here, with the
  // permissions already changed.
  if ((owner != geteuid() || group != getegid()) &&
      fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0) {
    return from_errno(errno);
  }
  return SysError::kNone;
}

// A failure of any kind, a missing name included, answers false. The answer can be outdated at
// once; the open itself decides.
bool may_write(Handle dir, const char* name) {
  return faccessat(fd_of(dir), name, W_OK, 0) == 0;
}

UserIds running_user() {
  return {static_cast<std::uint32_t>(geteuid()), static_cast<std::uint32_t>(getegid())};
}

std::int64_t process_id() {
  return static_cast<std::int64_t>(getpid());
}

// Filled by position, so the order must match the members of SystemCalls. remove and
// remove_directory share a signature: swapped, they would still compile.
constexpr SystemCalls kPosix = {
    open_at, close_handle, read_at, write_at,     append,    truncate,       sync,
    status,  status_at,    rename,  link,         remove,    make_directory, remove_directory,
    list,    lock,         hold,    set_identity, may_write, running_user,   process_id,
};

}  // namespace

const SystemCalls& host_system_calls() {
  return kPosix;
}

}  // namespace zembra::host
