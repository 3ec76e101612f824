#include "host/safe_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos_path.h"
#include "host/power_loss.h"

namespace zembra::host {
namespace {

bool is_refusal(int error_number) {
  return error_number == EACCES || error_number == EPERM || error_number == EROFS;
}

// Read-write first; a file that refuses it is opened for writing only, then
// for reading only.
OpenedFile open_with_fallbacks(const std::string& host_path, int extra_flags, int& error_number) {
  constexpr struct {
    int flags;
    OpenMode mode;
  } kAttempts[] = {{O_RDWR, OpenMode::kReadWrite},
                   {O_WRONLY, OpenMode::kWriteOnly},
                   {O_RDONLY, OpenMode::kReadOnly}};
  for (const auto& attempt : kAttempts) {
    const int fd = open(host_path.c_str(), attempt.flags | extra_flags | O_CLOEXEC);
    if (fd >= 0) return {fd, attempt.mode, false};
    error_number = errno;
    if (!is_refusal(error_number)) break;
  }
  return {};
}

void require_regular(OpenedFile& file, const std::string& where) {
  struct stat info {};
  if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(file.fd);
    file.fd = -1;
    raise(Err::kPathFileAccessError, where);
  }
}

// Follows a link only as the protected-symlinks rule would, and makes sure the
// file opened is the one the link named when it was checked.
OpenedFile open_through_link(const std::string& host_path, const std::string& where) {
  struct stat link {};
  if (lstat(host_path.c_str(), &link) != 0) raise_from_errno(errno, where);
  if (!trusted_owner(link.st_uid)) {
    throw UnsafeFile(where + ": a symbolic link of user " + std::to_string(link.st_uid) +
                     " is not followed");
  }
  struct stat target {};
  if (stat(host_path.c_str(), &target) != 0) {
    throw UnsafeFile(where + ": a symbolic link to nothing is not followed");
  }
  int error_number = 0;
  OpenedFile file = open_with_fallbacks(host_path, 0, error_number);
  if (file.fd < 0) raise_from_errno(error_number, where);
  struct stat opened {};
  if (fstat(file.fd, &opened) != 0 || opened.st_dev != target.st_dev ||
      opened.st_ino != target.st_ino) {
    ::close(file.fd);
    throw UnsafeFile(where + ": the symbolic link changed while it was opened");
  }
  require_regular(file, where);
  return file;
}

}  // namespace

bool trusted_owner(unsigned owner_uid) {
  return owner_uid == 0 || owner_uid == static_cast<unsigned>(geteuid());
}

OpenedFile open_board_file(const std::string& host_path, const std::string& where) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int error_number = 0;
    OpenedFile file = open_with_fallbacks(host_path, O_NOFOLLOW, error_number);
    if (file.fd >= 0) {
      require_regular(file, where);
      return file;
    }
    if (error_number == ELOOP) return open_through_link(host_path, where);
    if (error_number != ENOENT) raise_from_errno(error_number, where);
    const int fd =
        open(host_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      power_loss::created(host_path);
      return {fd, OpenMode::kReadWrite, true};
    }
    // Someone made the name in the meantime: look at what is there now.
    if (errno == EEXIST) continue;
    // With O_CREAT a missing entry can only mean a missing directory.
    if (errno == ENOENT) raise(Err::kPathNotFound, where);
    raise_from_errno(errno, where);
  }
  throw UnsafeFile(where + ": the name keeps changing");
}

int create_new_file(const std::string& host_path, const std::string& where) {
  const int fd = open(host_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == ENOENT) raise(Err::kPathNotFound, where);
    raise_from_errno(errno, where);
  }
  power_loss::created(host_path);
  return fd;
}

OpenedFile open_own_file(const std::string& host_path, const std::string& where) {
  int error_number = 0;
  OpenedFile file = open_with_fallbacks(host_path, O_NOFOLLOW | O_NONBLOCK, error_number);
  if (file.fd < 0) {
    if (error_number == ELOOP) throw UnsafeFile(where + ": a symbolic link is not followed");
    raise_from_errno(error_number, where);
  }
  struct stat info {};
  if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || !trusted_owner(info.st_uid)) {
    ::close(file.fd);
    throw UnsafeFile(where + (S_ISREG(info.st_mode)
                                  ? ": it belongs to user " + std::to_string(info.st_uid)
                                  : std::string(": not a plain file")));
  }
  return file;
}

}  // namespace zembra::host
