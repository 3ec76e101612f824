#include "host/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "host/atomic_file.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/path_util.h"

namespace zembra::host {
namespace {

constexpr char kEndOfFile = 26;

// The text as a reader sees it: cut at the end-of-file byte, NULs gone.
std::string readable_part(std::string bytes) {
  bytes.erase(std::find(bytes.begin(), bytes.end(), kEndOfFile), bytes.end());
  std::erase(bytes, '\0');
  return bytes;
}

void write_all(int fd, const std::string& data, const std::string& where) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      raise_from_errno(errno, where);
    }
    if (put == 0) raise(Err::kDiskFull, where);
    done += static_cast<std::size_t>(put);
  }
}

// A name beside the target for the new content, hidden as a dot-file so
// that no existence test mistakes it for a real one.
std::string temporary_beside(std::string_view dos_path) {
  static std::atomic<unsigned> serial{0};
  const std::size_t cut = dos_path.find_last_of("/\\");
  const std::string dir(cut == std::string_view::npos ? "" : dos_path.substr(0, cut + 1));
  return dir + ".zembra-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".tmp";
}

bool writable(const struct stat& info, const std::string& host_path) {
  // Root may write anything; a file nobody may write is still refused.
  if (geteuid() == 0) return (info.st_mode & 0222) != 0;
  return access(host_path.c_str(), W_OK) == 0;
}

// Where the directory cannot take a new name but the file can be written:
// the content goes over the old bytes, then the file is cut to its length.
void rewrite_in_place(const std::string& host_path, const std::string& content,
                      const std::string& where) {
  const int fd = open(host_path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) raise_from_errno(errno, where);
  try {
    if (lseek(fd, 0, SEEK_SET) != 0) raise_from_errno(errno, where);
    write_all(fd, content, where);
    if (ftruncate(fd, static_cast<off_t>(content.size())) != 0) raise_from_errno(errno, where);
    if (fsync(fd) != 0) raise_from_errno(errno, where);
  } catch (...) {
    close(fd);
    throw;
  }
  if (close(fd) != 0) raise_from_errno(errno, where);
}

}  // namespace

TextLineReader::TextLineReader(std::string bytes) : bytes_(readable_part(std::move(bytes))) {}

bool TextLineReader::at_end() const {
  return pos_ >= bytes_.size();
}

std::string TextLineReader::read_line() {
  if (at_end()) raise(Err::kInputPastEndOfFile, "line input");
  const std::size_t cr = bytes_.find('\r', pos_);
  if (cr == std::string::npos) {
    std::string line = bytes_.substr(pos_);
    pos_ = bytes_.size();
    return line;
  }
  std::string line = bytes_.substr(pos_, cr - pos_);
  pos_ = cr + 1;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  return line;
}

std::string read_file_bytes(std::string_view dos_path) {
  const std::string where = "open " + std::string(dos_path);
  const std::string host = resolve_host_path(dos_path);
  const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error_number = errno;
    if (error_number == ENOENT) raise_missing(host, where);
    raise_from_errno(error_number, where);
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error_number = errno;
      close(fd);
      raise_from_errno(error_number, "read " + std::string(dos_path));
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return bytes;
}

void write_text_file_whole(std::string_view dos_path, const std::vector<std::string>& lines) {
  const std::string where = "write " + std::string(dos_path);
  const std::string host_target = resolve_host_path(dos_path);
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";

  struct stat old {};
  const bool exists = lstat(host_target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (exists && !writable(old, host_target)) raise(Err::kPermissionDenied, where);
  // Replacing keeps the file's mode and owner; one that is not ours and that
  // we may not give away again is rewritten where it stands instead.
  const bool keeps_identity =
      geteuid() == 0 || !exists || (old.st_uid == geteuid() && old.st_gid == getegid());
  if (exists && (!keeps_identity || access(parent_of(host_target).c_str(), W_OK) != 0)) {
    rewrite_in_place(host_target, content, where);
    return;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
  const Published published =
      publish_file(temporary_beside(dos_path), dos_path, {bytes, content.size()},
                   std::max<std::size_t>(content.size(), 1), Replace::kKeepingIdentity);
  if (published.unsynced) throw *published.unsynced;
}

}  // namespace zembra::host
