/*
 * Keeps one open file and turns record numbers into byte offsets for reads and writes at a
 * position, so no current position is kept between calls. The constructor picks the opening rule
 * by intent and leaves a handle and the mode that was granted; later calls work on that handle,
 * and the path serves mainly for error texts. One object owns the handle: a move hands it over,
 * and close() or the destructor gives it up. After that, reading, writing, cutting, locking and
 * syncing raise kBadFileNameOrNumber.
 */
#include "host/record_file.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "host/directory_index.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/file_calls.h"
#include "host/path_util.h"
#include "host/safe_open.h"

namespace zembra::host {

RecordFile::RecordFile(std::string_view dos_path, std::size_t record_length, Intent intent,
                       DirectoryIndex* names)
    : dos_path_(dos_path), record_length_(record_length) {
  const std::string where = "open " + dos_path_;
  // Refused before anything is opened or created; the offset and count calculations divide by this
  // length.
  if (record_length_ == 0) raise(Err::kBadRecordLength, where);
  const NamePlace place = place_of(names, dos_path_);
  bool created = false;
  switch (intent) {
    case Intent::kInspect:
      fd_ = open_to_inspect(place.dir, place.name, place.host(), where);
      mode_ = OpenMode::kReadOnly;
      // Inspecting never creates a file, so there is nothing to note in the index and the step
      // after the switch is skipped.
      return;
    case Intent::kChange: {
      const OpenedFile file = open_board_file(place.dir, place.name, where);
      fd_ = file.handle;
      mode_ = file.mode;
      created = file.created;
      break;
    }
    case Intent::kCreateNew:
      fd_ = create_new_file(place.dir, place.name, where);
      mode_ = OpenMode::kReadWrite;
      created = true;
      break;
    case Intent::kOwnExisting: {
      const OpenedFile file = open_own_file(place.dir, place.name, where);
      fd_ = file.handle;
      mode_ = file.mode;
      break;
    }
  }
  // Without this the index would go on reporting a file just created as missing. A failed status
  // call does not stop the entry: the name goes in with number 0, as for a listing that gives no
  // number.
  if (created && place.index != nullptr) {
    FileStatus status;
    const bool known = system_calls().status(fd_, &status) == SysError::kNone;
    place.index->add(place.name, FileType::kRegular, known ? status.number : 0, 0);
  }
}

RecordFile::~RecordFile() {
  // A destructor cannot report a failed close; a caller that must know calls close() first, which
  // leaves kNoHandle here.
  if (fd_ != kNoHandle) (void)system_calls().close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : dos_path_(std::move(other.dos_path_)),
      record_length_(other.record_length_),
      mode_(other.mode_),
      fd_(std::exchange(other.fd_, kNoHandle)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  // On self-assignment the close below would end the very handle that is to be kept. Otherwise the
  // old file is closed first, which also drops a lock held through it.
  if (this != &other) {
    if (fd_ != kNoHandle) (void)system_calls().close(fd_);
    dos_path_ = std::move(other.dos_path_);
    record_length_ = other.record_length_;
    mode_ = other.mode_;
    fd_ = std::exchange(other.fd_, kNoHandle);
  }
  return *this;
}

namespace {

// The byte offset of record n; nullopt ("Bad record number") when n is below
// 1 or the offset would not fit a file offset.
std::optional<std::int64_t> record_offset(long n, std::size_t length) {
  const auto limit = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
  // The bound leaves room for the whole record and not just its start: n - 1 <= limit / length - 1
  // means n * length <= limit. With 128-byte records, record 3 starts at 2 * 128 = 256. Testing n
  // < 1 first keeps a zero or negative n out of the unsigned arithmetic.
  if (n < 1 || static_cast<unsigned long long>(n - 1) > limit / length - 1) return std::nullopt;
  return static_cast<std::int64_t>(static_cast<unsigned long long>(n - 1) * length);
}

}  // namespace

std::vector<std::uint8_t> RecordFile::read(long n) const {
  std::vector<std::uint8_t> bytes(record_length_);
  read_into(n, bytes);
  return bytes;
}

void RecordFile::read_into(long n, std::span<std::uint8_t> out) const {
  // Must be exactly one record: read_run alone would also accept an empty span or several whole
  // records.
  if (out.size() != record_length_) {
    raise(Err::kBadRecordLength, "read " + dos_path_ + " record " + std::to_string(n));
  }
  read_run(n, out);
}

void RecordFile::read_run(long first, std::span<std::uint8_t> out) const {
  // Spelt out only for an error: a list rebuild reads thousands of records.
  const auto where = [&] { return "read " + dos_path_ + " record " + std::to_string(first); };
  if (fd_ == kNoHandle) raise(Err::kBadFileNameOrNumber, where());
  if (out.size() % record_length_ != 0) raise(Err::kBadRecordLength, where());
  const std::optional<std::int64_t> start = record_offset(first, record_length_);
  if (!start) raise(Err::kBadRecordNumber, where());
  std::size_t done = 0;
  // `done` tells how much the file really held. With 100-byte records and a file of 250 bytes,
  // reading two records from record 2 starts at 100, gets 150 bytes and has the last 50 zeroed, so
  // a short file is no error and old contents of `out` do not remain.
  if (const SysError error = read_up_to(fd_, out.data(), out.size(), *start, &done);
      error != SysError::kNone) {
    raise_for(error, where());
  }
  // Past the end the rest reads as zeros.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), 0);
}

void RecordFile::write(long n, std::span<const std::uint8_t> bytes) {
  // Spelt out only for an error: a sort writes thousands of records.
  const auto where = [&] { return "write " + dos_path_ + " record " + std::to_string(n); };
  if (fd_ == kNoHandle) raise(Err::kBadFileNameOrNumber, where());
  if (bytes.size() != record_length_) raise(Err::kBadRecordLength, where());
  const std::optional<std::int64_t> start = record_offset(n, record_length_);
  if (!start) raise(Err::kBadRecordNumber, where());
  // Checked here because a file opened with kChange may have been granted reading only; the
  // opening succeeds and the refusal comes with the first write.
  if (mode_ == OpenMode::kReadOnly) raise(Err::kPermissionDenied, where());
  if (const SysError error = write_all_at(fd_, bytes.data(), bytes.size(), *start);
      error != SysError::kNone) {
    raise_for(error, where());
  }
}

bool RecordFile::still_at_its_path() const {
  if (fd_ == kNoHandle) return false;
  // Looks the path up again without an index. Device and number are compared together, as a number
  // identifies a file only on its own device. The name is not followed, so a symbolic link now
  // standing there counts as another file; a name that is gone gives false too.
  const NamePlace place = place_of(nullptr, dos_path_);
  FileStatus held;
  FileStatus named;
  return system_calls().status(fd_, &held) == SysError::kNone &&
         system_calls().status_at(place.dir, place.name.c_str(), Follow::kNoFollow, &named) ==
             SysError::kNone &&
         held.device == named.device && held.number == named.number;
}

long long RecordFile::byte_size() const {
  const std::string where = "length of " + dos_path_;
  if (fd_ == kNoHandle) raise(Err::kBadFileNameOrNumber, where);
  FileStatus status;
  if (const SysError error = system_calls().status(fd_, &status); error != SysError::kNone) {
    raise_for(error, where);
  }
  return static_cast<long long>(status.size);
}

void RecordFile::take_identity(unsigned mode, unsigned owner, unsigned group) {
  const std::string where = "keep the mode and owner of " + dos_path_;
  if (fd_ == kNoHandle) raise(Err::kBadFileNameOrNumber, where);
  if (const SysError error = system_calls().set_identity(fd_, mode, owner, group);
      error != SysError::kNone) {
    raise_for(error, where);
  }
}

void RecordFile::truncate_to(long records) {
  const std::string where = "cut " + dos_path_ + " to " + std::to_string(records) + " records";
  if (fd_ == kNoHandle) raise(Err::kBadFileNameOrNumber, where);
  // Three records of 128 bytes give a length of 384. Cutting to record_count() drops an incomplete
  // record at the end.
  const auto length =
      static_cast<std::int64_t>(records) * static_cast<std::int64_t>(record_length_);
  if (const SysError error = system_calls().truncate(fd_, length); error != SysError::kNone) {
    raise_for(error, where);
  }
}

long RecordFile::record_count() const {
  // 250 bytes in 100-byte records count as 2, although read(3) still returns the last 50 bytes
  // followed by zeros.
  return static_cast<long>(static_cast<std::size_t>(byte_size()) / record_length_);
}

void RecordFile::sync() {
  flush(SyncDepth::kAll);
}

void RecordFile::sync_data() {
  flush(SyncDepth::kData);
}

void RecordFile::flush(SyncDepth depth) {
  const auto where = [this] { return "sync " + dos_path_; };
  // Must come before the sync: a closed file would otherwise answer kBadHandle, which is passed
  // over below as if nothing needed flushing.
  if (fd_ == kNoHandle) raise(Err::kBadFileNameOrNumber, where());
  const SysError error = system_calls().sync(fd_, depth);
  // A file opened for reading only has nothing of ours to flush.
  if (error != SysError::kNone && error != SysError::kBadHandle &&
      error != SysError::kUnsupported) {
    raise_for(error, where());
  }
}

bool RecordFile::try_lock(LockHolder& holder) {
  const std::string where = "lock " + dos_path_;
  if (fd_ == kNoHandle) raise(Err::kBadFileNameOrNumber, where);
  // A file open for reading only can take only a shared lock; it still keeps
  // out a process that would change the file, which needs the exclusive one.
  const SysError error = system_calls().lock(fd_, mode_ != OpenMode::kReadOnly, &holder.pid);
  if (error == SysError::kNone) return true;
  // Only kBusy means that another process holds the lock; other failures raise, so false is not
  // mistaken for them.
  if (error != SysError::kBusy) raise_for(error, where);
  // Anyone who may read the file may lock it: what holds it is not known.
  holder.zembra = false;
  FileStatus process;
  // On Linux the owner of /proc/<pid> is the user the process runs as. Without a process id, or
  // where that entry cannot be looked up, uid keeps the value the caller passed in.
  if (holder.pid > 0 &&
      system_calls().status_at(kHere, ("/proc/" + std::to_string(holder.pid)).c_str(),
                               Follow::kFollow, &process) == SysError::kNone) {
    holder.uid = static_cast<long>(process.owner);
  }
  return false;
}

void RecordFile::close() {
  if (fd_ == kNoHandle) return;
  const std::string where = "close " + dos_path_;
  // The handle is gone whatever close says.
  const SysError error = system_calls().close(std::exchange(fd_, kNoHandle));
  if (error != SysError::kNone && error != SysError::kInterrupted) raise_for(error, where);
}

}  // namespace zembra::host
