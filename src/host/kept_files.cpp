#include "host/kept_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/dos_path.h"
#include "host/path_util.h"
#include "host/safe_open.h"
#include "host/text.h"

namespace zembra::host {
namespace {

constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC;

// The part of a directory text up to its last separator: a directory text is
// a plain prefix, so this is where the names put after it land.
std::string directory_part(std::string_view dos_dir) {
  const std::size_t last = dos_dir.find_last_of("/\\");
  return last == std::string_view::npos ? "" : std::string(dos_dir.substr(0, last + 1));
}

void write_all(int fd, std::string_view bytes, const std::string& where) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      raise_from_errno(errno, where);
    }
    if (put == 0) raise(Err::kDiskFull, where);
    done += static_cast<std::size_t>(put);
  }
}

void sync_fd(int fd, const std::string& where) {
  if (fsync(fd) != 0 && errno != EINVAL) raise_from_errno(errno, where);
}

std::string read_fd(int fd, const std::string& where) {
  std::string bytes;
  char buffer[65536];
  off_t offset = 0;
  for (;;) {
    const ssize_t got = pread(fd, buffer, sizeof buffer, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      raise_from_errno(errno, where);
    }
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
}

}  // namespace

UntrustedName::UntrustedName(Distrust why_, std::string dos_path_)
    : std::runtime_error("untrusted " + dos_path_), why(why_), dos_path(std::move(dos_path_)) {}

KeptDirectory::KeptDirectory(std::string_view dos_dir) : dos_path_(directory_part(dos_dir)) {
  const std::string host = parent_of(resolve_host_path(std::string(dos_dir) + "x"));
  fd_ = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) raise_from_errno(errno == ENOENT ? ENOTDIR : errno, "open " + dos_path_);
}

KeptDirectory::KeptDirectory(int fd, std::string dos_path)
    : fd_(fd), dos_path_(std::move(dos_path)) {}

KeptDirectory::~KeptDirectory() {
  if (fd_ >= 0) close(fd_);
}

KeptDirectory::KeptDirectory(KeptDirectory&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), dos_path_(std::move(other.dos_path_)) {}

KeptDirectory& KeptDirectory::operator=(KeptDirectory&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    dos_path_ = std::move(other.dos_path_);
  }
  return *this;
}

int KeptDirectory::open_checked(std::string_view name, int flags, bool directory) const {
  const std::string path = dos_path_ + std::string(name);
  const std::string host_name = cp437_to_utf8(name);
  // Non-blocking, so that a FIFO planted under the name cannot hold us up.
  const int fd =
      openat(fd_, host_name.c_str(), flags | kOpenFlags | (directory ? O_DIRECTORY : O_NONBLOCK));
  if (fd < 0) {
    const int error_number = errno;
    struct stat info {};
    const bool link =
        fstatat(fd_, host_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    if (error_number == ELOOP || link) throw UntrustedName(Distrust::kLink, path);
    if (error_number == ENOTDIR) throw UntrustedName(Distrust::kWrongType, path);
    raise_from_errno(error_number, "open " + path);
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    const int error_number = errno;
    close(fd);
    raise_from_errno(error_number, "open " + path);
  }
  Distrust why = Distrust::kLink;
  bool trusted = true;
  if (directory ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)) {
    why = Distrust::kWrongType;
    trusted = false;
  } else if (!directory && info.st_nlink > 1) {
    why = Distrust::kLink;
    trusted = false;
  } else if (!trusted_owner(info.st_uid)) {
    why = Distrust::kNotOwned;
    trusted = false;
  }
  if (!trusted) {
    close(fd);
    throw UntrustedName(why, path);
  }
  return fd;
}

bool KeptDirectory::has(std::string_view name) const {
  struct stat info {};
  return fstatat(fd_, cp437_to_utf8(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

KeptDirectory KeptDirectory::subdirectory(std::string_view name, bool create, bool* created) const {
  bool made = false;
  if (create) {
    if (mkdirat(fd_, cp437_to_utf8(name).c_str(), 0755) == 0) {
      made = true;
    } else if (errno != EEXIST) {
      raise_from_errno(errno, "create " + dos_path_ + std::string(name));
    }
  }
  if (created != nullptr) *created = made;
  const int fd = open_checked(name, O_RDONLY, /*directory=*/true);
  return KeptDirectory(fd, dos_path_ + std::string(name) + "/");
}

std::vector<std::string> KeptDirectory::names() const {
  const std::string where = "list " + dos_path_;
  const int fd = dup(fd_);
  if (fd < 0) raise_from_errno(errno, where);
  DIR* stream = fdopendir(fd);
  if (stream == nullptr) {
    const int error_number = errno;
    close(fd);
    raise_from_errno(error_number, where);
  }
  rewinddir(stream);
  std::vector<std::string> found;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") found.emplace_back(name);
  }
  closedir(stream);
  return found;
}

void KeptDirectory::create_file(std::string_view name, std::string_view bytes) const {
  const std::string path = dos_path_ + std::string(name);
  const std::string host_name = cp437_to_utf8(name);
  const int fd = openat(fd_, host_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | kOpenFlags, 0644);
  if (fd < 0) raise_from_errno(errno, "create " + path);
  try {
    write_all(fd, bytes, "write " + path);
    sync_fd(fd, "sync " + path);
  } catch (...) {
    close(fd);
    unlinkat(fd_, host_name.c_str(), 0);
    throw;
  }
  if (close(fd) != 0 && errno != EINTR) raise_from_errno(errno, "close " + path);
}

std::string KeptDirectory::read_file(std::string_view name) const {
  const int fd = open_checked(name, O_RDONLY, /*directory=*/false);
  try {
    std::string bytes = read_fd(fd, "read " + dos_path_ + std::string(name));
    close(fd);
    return bytes;
  } catch (...) {
    close(fd);
    throw;
  }
}

AppendFile KeptDirectory::open_append(std::string_view name, bool* created) const {
  const std::string path = dos_path_ + std::string(name);
  int fd = openat(fd_, cp437_to_utf8(name).c_str(),
                  O_RDWR | O_APPEND | O_CREAT | O_EXCL | kOpenFlags, 0644);
  *created = fd >= 0;
  if (fd < 0) {
    if (errno != EEXIST) raise_from_errno(errno, "create " + path);
    fd = open_checked(name, O_RDWR | O_APPEND, /*directory=*/false);
  }
  return AppendFile(fd, path);
}

void KeptDirectory::remove_subdirectory(std::string_view name) const {
  const KeptDirectory sub = subdirectory(name, /*create=*/false);
  for (const std::string& inner : sub.names()) {
    if (unlinkat(sub.fd_, inner.c_str(), 0) != 0) {
      raise_from_errno(errno, "delete " + sub.dos_path_ + inner);
    }
  }
  if (unlinkat(fd_, cp437_to_utf8(name).c_str(), AT_REMOVEDIR) != 0) {
    raise_from_errno(errno, "delete " + dos_path_ + std::string(name));
  }
}

void KeptDirectory::remove_if_same(std::string_view name, const AppendFile& file) const {
  const std::string host_name = cp437_to_utf8(name);
  struct stat named {
  }, held{};
  if (fstatat(fd_, host_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (fstat(file.fd_, &held) != 0) return;
  if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) return;
  if (unlinkat(fd_, host_name.c_str(), 0) != 0) {
    raise_from_errno(errno, "delete " + dos_path_ + std::string(name));
  }
}

void KeptDirectory::sync() const {
  sync_fd(fd_, "sync " + dos_path_);
}

AppendFile::~AppendFile() {
  if (fd_ >= 0) close(fd_);
}

AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), dos_path_(std::move(other.dos_path_)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    dos_path_ = std::move(other.dos_path_);
  }
  return *this;
}

std::string AppendFile::read_all() const {
  return read_fd(fd_, "read " + dos_path_);
}

void AppendFile::append(std::string_view bytes) {
  write_all(fd_, bytes, "write " + dos_path_);
  sync_fd(fd_, "sync " + dos_path_);
}

std::int64_t AppendFile::size() const {
  struct stat info {};
  if (fstat(fd_, &info) != 0) raise_from_errno(errno, "length of " + dos_path_);
  return static_cast<std::int64_t>(info.st_size);
}

}  // namespace zembra::host
