#include "host/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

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

// A fresh file beside the target, hidden as a dot-file so that no existence
// test mistakes it for a real one.
int create_temporary(const std::string& host_target, std::string& temp_path,
                     const std::string& where) {
  static std::atomic<unsigned> serial{0};
  const std::string dir = parent_of(host_target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = (dir == "/" ? "" : dir) + "/.zembra-" + std::to_string(getpid()) + "-" +
                std::to_string(serial++) + ".tmp";
    const int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      if (errno == ENOENT) raise(Err::kPathNotFound, where);
      raise_from_errno(errno, where);
    }
  }
  raise(Err::kPathFileAccessError, where);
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
    if (error_number == ENOENT) {
      raise(is_directory(parent_of(host)) ? Err::kFileNotFound : Err::kPathNotFound, where);
    }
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
  std::string temp_path;
  const int fd = create_temporary(host_target, temp_path, where);
  try {
    try {
      write_all(fd, content, where);
      if (fsync(fd) != 0) raise_from_errno(errno, where);
    } catch (...) {
      close(fd);
      throw;
    }
    if (close(fd) != 0) raise_from_errno(errno, where);
    replace_host_file(temp_path, host_target, where);
  } catch (...) {
    unlink(temp_path.c_str());
    throw;
  }
  sync_host_directory(parent_of(host_target), where);
}

}  // namespace zembra::host
