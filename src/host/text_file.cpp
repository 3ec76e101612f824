#include "host/text_file.h"

#include <algorithm>
#include <atomic>

#include "host/atomic_file.h"
#include "host/dos_names.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/file_calls.h"
#include "host/path_util.h"
#include "host/safe_open.h"

namespace zembra::host {
namespace {

constexpr char kEndOfFile = 26;

// The text as a reader sees it: cut at the end-of-file byte, NULs gone.
std::string readable_part(std::string bytes) {
  bytes.erase(std::find(bytes.begin(), bytes.end(), kEndOfFile), bytes.end());
  std::erase(bytes, '\0');
  return bytes;
}

// A name beside the target for the new content, hidden as a dot-file so
// that no existence test mistakes it for a real one.
std::string temporary_beside(std::string_view dos_path) {
  static std::atomic<unsigned> serial{0};
  return std::string(dos_directory_part(dos_path)) + ".zembra-" +
         std::to_string(system_calls().process_id()) + "-" + std::to_string(serial++) + ".tmp";
}

bool writable(const FileStatus& info, const std::string& host_path) {
  // Root may write anything; a file nobody may write is still refused.
  if (system_calls().running_user().user == 0) return (info.permissions & 0222) != 0;
  return system_calls().may_write(kHere, host_path.c_str());
}

// Where the directory cannot take a new name but the file can be written:
// the content goes over the old bytes, then the file is cut to its length.
void rewrite_in_place(const std::string& host_path, const std::string& content,
                      const std::string& where) {
  const SystemCalls& calls = system_calls();
  Handle opened = kNoHandle;
  if (const SysError error =
          calls.open(kHere, host_path.c_str(), kOpenWrite | kOpenNoFollow, 0, &opened);
      error != SysError::kNone) {
    raise_for(error, where);
  }
  OpenHandle file(opened);
  SysError error = write_all_at(file.get(), content.data(), content.size(), 0);
  if (error == SysError::kNone) {
    error = calls.truncate(file.get(), static_cast<std::int64_t>(content.size()));
  }
  if (error == SysError::kNone) error = calls.sync(file.get(), SyncDepth::kAll);
  if (error != SysError::kNone) raise_for(error, where);
  if (const SysError closed = file.close(); closed != SysError::kNone) raise_for(closed, where);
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

std::string read_small_file(std::string_view dos_path, std::size_t most_bytes) {
  const std::string where = "open " + std::string(dos_path);
  const NamePlace place = place_of(nullptr, dos_path);
  // Never blocking (a FIFO), through a link only by the board files' rule,
  // and only a plain file.
  const OpenHandle file(open_to_inspect(place.dir, place.name, place.host(), where));
  // One byte more than allowed tells a longer file, whatever its length
  // says (a device has none).
  std::string bytes(most_bytes + 1, '\0');
  std::size_t done = 0;
  if (const SysError error = read_up_to(file.get(), bytes.data(), bytes.size(), 0, &done);
      error != SysError::kNone) {
    raise_for(error, "read " + std::string(dos_path));
  }
  if (done > most_bytes) {
    raise(Err::kPathFileAccessError,
          where + ": longer than " + std::to_string(most_bytes) + " bytes");
  }
  bytes.resize(done);
  return bytes;
}

void write_text_file_whole(std::string_view dos_path, const std::vector<std::string>& lines) {
  const std::string where = "write " + std::string(dos_path);
  const std::string host_target = resolve_host_path(dos_path);
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";

  FileStatus old;
  const bool exists = system_calls().status_at(kHere, host_target.c_str(), Follow::kNoFollow,
                                               &old) == SysError::kNone &&
                      old.type == FileType::kRegular;
  if (exists && !writable(old, host_target)) raise(Err::kPermissionDenied, where);
  // Replacing keeps the file's mode and owner; one that is not ours and that
  // we may not give away again is rewritten where it stands instead.
  const UserIds we = system_calls().running_user();
  const bool keeps_identity =
      we.user == 0 || !exists || (old.owner == we.user && old.group == we.group);
  if (exists &&
      (!keeps_identity || !system_calls().may_write(kHere, parent_of(host_target).c_str()))) {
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
