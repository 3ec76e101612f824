#include "host/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <utility>

#include "host/dos_path.h"
#include "host/error.h"
#include "host/faults.h"
#include "host/path_util.h"
#include "host/power_loss.h"
#include "host/safe_open.h"

namespace zembra::host {

RecordFile::RecordFile(std::string_view dos_path, std::size_t record_length, Intent intent)
    : dos_path_(dos_path), record_length_(record_length) {
  const std::string where = "open " + dos_path_;
  if (record_length_ == 0) raise(Err::kBadRecordLength, where);
  const std::string host = resolve_host_path(dos_path_);
  switch (intent) {
    case Intent::kInspect: {
      fd_ = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
      if (fd_ < 0 && errno == ENOENT) raise_missing(host, where);
      if (fd_ < 0) raise_from_errno(errno, where);
      mode_ = OpenMode::kReadOnly;
      struct stat info {};
      if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        raise(Err::kPathFileAccessError, where);
      }
      return;
    }
    case Intent::kChange: {
      const OpenedFile file = open_board_file(host, where);
      fd_ = file.fd;
      mode_ = file.mode;
      break;
    }
    case Intent::kCreateNew:
      fd_ = create_new_file(host, where);
      mode_ = OpenMode::kReadWrite;
      break;
    case Intent::kOwnExisting: {
      const OpenedFile file = open_own_file(host, where);
      fd_ = file.fd;
      mode_ = file.mode;
      break;
    }
  }
  note_created(host);
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : dos_path_(std::move(other.dos_path_)),
      record_length_(other.record_length_),
      mode_(other.mode_),
      fd_(std::exchange(other.fd_, -1)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    dos_path_ = std::move(other.dos_path_);
    record_length_ = other.record_length_;
    mode_ = other.mode_;
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

namespace {

// The byte offset of record n; nullopt ("Bad record number") when n is below
// 1 or the offset would not fit a file offset.
std::optional<off_t> record_offset(long n, std::size_t length) {
  const auto limit = static_cast<unsigned long long>(std::numeric_limits<off_t>::max());
  if (n < 1 || static_cast<unsigned long long>(n - 1) > limit / length - 1) return std::nullopt;
  return static_cast<off_t>(static_cast<unsigned long long>(n - 1) * length);
}

}  // namespace

std::vector<std::uint8_t> RecordFile::read(long n) const {
  std::vector<std::uint8_t> bytes(record_length_);
  read_into(n, bytes);
  return bytes;
}

void RecordFile::read_into(long n, std::span<std::uint8_t> out) const {
  if (out.size() != record_length_) {
    raise(Err::kBadRecordLength, "read " + dos_path_ + " record " + std::to_string(n));
  }
  read_run(n, out);
}

void RecordFile::read_run(long first, std::span<std::uint8_t> out) const {
  // Spelt out only for an error: a list rebuild reads thousands of records.
  const auto where = [&] { return "read " + dos_path_ + " record " + std::to_string(first); };
  if (fd_ < 0) raise(Err::kBadFileNameOrNumber, where());
  if (out.size() % record_length_ != 0) raise(Err::kBadRecordLength, where());
  const std::optional<off_t> start = record_offset(first, record_length_);
  if (!start) raise(Err::kBadRecordNumber, where());
  off_t offset = *start;
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = pread(fd_, out.data() + done, out.size() - done, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      raise_from_errno(errno, where());
    }
    if (got == 0) break;  // past the end: the rest reads as zeros
    done += static_cast<std::size_t>(got);
    offset += got;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), 0);
}

void RecordFile::write(long n, std::span<const std::uint8_t> bytes) {
  // Spelt out only for an error: a sort writes thousands of records.
  const auto where = [&] { return "write " + dos_path_ + " record " + std::to_string(n); };
  if (fd_ < 0) raise(Err::kBadFileNameOrNumber, where());
  if (bytes.size() != record_length_) raise(Err::kBadRecordLength, where());
  const std::optional<off_t> start = record_offset(n, record_length_);
  if (!start) raise(Err::kBadRecordNumber, where());
  off_t offset = *start;
  check_fault_described(FaultOp::kWrite, where);
  if (mode_ == OpenMode::kReadOnly) raise(Err::kPermissionDenied, where());
  power_loss::before_write(fd_, offset, bytes.size());
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = pwrite(fd_, bytes.data() + done, bytes.size() - done, offset);
    if (put < 0) {
      if (errno == EINTR) continue;
      raise_from_errno(errno, where());
    }
    if (put == 0) raise(Err::kDiskFull, where());
    done += static_cast<std::size_t>(put);
    offset += put;
  }
  if (fault_after(FaultOp::kWrite)) raise(Err::kDeviceIOError, where());
}

bool RecordFile::still_at_its_path() const {
  struct stat held {};
  struct stat named {};
  return fd_ >= 0 && fstat(fd_, &held) == 0 &&
         lstat(resolve_host_path(dos_path_).c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

long long RecordFile::byte_size() const {
  const std::string where = "length of " + dos_path_;
  if (fd_ < 0) raise(Err::kBadFileNameOrNumber, where);
  struct stat info {};
  if (fstat(fd_, &info) != 0) raise_from_errno(errno, where);
  return static_cast<long long>(info.st_size);
}

void RecordFile::take_identity(unsigned mode, unsigned owner, unsigned group) {
  const std::string where = "keep the mode and owner of " + dos_path_;
  if (fd_ < 0) raise(Err::kBadFileNameOrNumber, where);
  if (fchmod(fd_, static_cast<mode_t>(mode)) != 0) raise_from_errno(errno, where);
  if ((owner != geteuid() || group != getegid()) &&
      fchown(fd_, static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0) {
    raise_from_errno(errno, where);
  }
}

void RecordFile::truncate_to(long records) {
  const std::string where = "cut " + dos_path_ + " to " + std::to_string(records) + " records";
  check_fault(FaultOp::kWrite, where);
  if (fd_ < 0) raise(Err::kBadFileNameOrNumber, where);
  const off_t length = static_cast<off_t>(records) * static_cast<off_t>(record_length_);
  power_loss::before_truncate(fd_, length);
  if (ftruncate(fd_, length) != 0) {
    raise_from_errno(errno, where);
  }
}

long RecordFile::record_count() const {
  const std::string where = "length of " + dos_path_;
  check_fault(FaultOp::kLength, where);
  if (fd_ < 0) raise(Err::kBadFileNameOrNumber, where);
  struct stat info {};
  if (fstat(fd_, &info) != 0) raise_from_errno(errno, where);
  return static_cast<long>(static_cast<std::size_t>(info.st_size) / record_length_);
}

void RecordFile::sync() {
  flush(fsync);
}

void RecordFile::sync_data() {
  flush(fdatasync);
}

void RecordFile::flush(int (*call)(int)) {
  const auto where = [this] { return "sync " + dos_path_; };
  check_fault_described(FaultOp::kSync, where);
  if (fd_ < 0) raise(Err::kBadFileNameOrNumber, where());
  // A file opened for reading only has nothing of ours to flush.
  if (call(fd_) != 0 && errno != EBADF && errno != EINVAL) raise_from_errno(errno, where());
  power_loss::synced_file(fd_);
  if (fault_after(FaultOp::kSync)) raise(Err::kDeviceIOError, where());
}

namespace {

// Far past any end a record file reaches, so the lock never meets the byte
// ranges a BBS locks its records with.
constexpr off_t kLockOffset = off_t{1} << 62;

struct flock lock_at(off_t offset, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = offset;
  lock.l_len = 1;
  return lock;
}

}  // namespace

bool RecordFile::try_lock(LockHolder& holder) {
  const std::string where = "lock " + dos_path_;
  if (fd_ < 0) raise(Err::kBadFileNameOrNumber, where);
  // A file open for reading only can take only a shared lock; it still keeps
  // out a process that would change the file, which needs the exclusive one.
  const short type = mode_ == OpenMode::kReadOnly ? F_RDLCK : F_WRLCK;
  // The open-file-description lock is the one that counts: it lives as long
  // as this descriptor, whatever other descriptors of the file come and go.
  struct flock lock = lock_at(kLockOffset, type);
  if (fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
    if (errno != EAGAIN && errno != EACCES) raise_from_errno(errno, where);
    // Such locks do not say who holds them; the holder's process lock on the
    // next byte does.
    struct flock probe = lock_at(kLockOffset + 1, F_WRLCK);
    holder.pid = fcntl(fd_, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? probe.l_pid : 0;
    return false;
  }
  struct flock beacon = lock_at(kLockOffset + 1, type);
  (void)fcntl(fd_, F_SETLK, &beacon);  // only tells others our process id
  return true;
}

void RecordFile::close() {
  if (fd_ < 0) return;
  const std::string where = "close " + dos_path_;
  const int fd = std::exchange(fd_, -1);
  // The descriptor is gone whatever close says, so a failure is told after.
  const int result = ::close(fd);
  const int error_number = errno;
  check_fault(FaultOp::kClose, where);
  if (result != 0 && error_number != EINTR) raise_from_errno(error_number, where);
  if (fault_after(FaultOp::kClose)) raise(Err::kDeviceIOError, where);
}

}  // namespace zembra::host
