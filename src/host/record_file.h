#pragma once
// A random-access file of fixed-length records, numbered from 1.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/system_calls.h"

namespace zembra::host {

class DirectoryIndex;

enum class OpenMode { kReadWrite, kWriteOnly, kReadOnly };

// What a file is opened for: a BBS file to be changed (created when
// missing, links followed only by the rule of safe_open.h), one only to be
// looked at (read only, never created), a file of our own that must be new,
// or one of our own that must already exist (never through a link).
enum class Intent { kChange, kInspect, kCreateNew, kOwnExisting };

// Who holds the lock another process took on a file.
struct LockHolder {
  long pid = 0;         // 0 when it cannot be told
  bool zembra = false;  // known to be a Zembra: a lock only Zembra can take
  long uid = -1;        // the holder's user, when it can be told
};

class RecordFile {
 public:
  // Opens creating the file when it is missing (a missing directory is "Path
  // not found"). When reading and writing is refused, writing only is tried,
  // then reading only; the first write to a read-only file then fails with
  // "Permission denied".
  // With the index of the file's directory, the name is found there and a
  // file created is noted in it.
  RecordFile(std::string_view dos_path, std::size_t record_length, Intent intent = Intent::kChange,
             DirectoryIndex* names = nullptr);
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Record n lies at (n - 1) * length; what lies past the end reads as 0.
  // n < 1 is "Bad record number".
  std::vector<std::uint8_t> read(long n) const;
  void read_into(long n, std::span<std::uint8_t> out) const;
  // Records first, first + 1, ... in one read, as many as fill out (a whole
  // number of records).
  void read_run(long first, std::span<std::uint8_t> out) const;
  // Writes past the end lengthen the file.
  void write(long n, std::span<const std::uint8_t> bytes);
  // File length / record length, remainder dropped.
  long record_count() const;
  // The file's length in bytes, from its descriptor.
  long long byte_size() const;
  // Cuts the file back to n records.
  void truncate_to(long records);
  // Gives the file the mode and owner of the one it is to replace.
  void take_identity(unsigned mode, unsigned owner, unsigned group);
  // A new name for the same open file, after it was renamed.
  void renamed_to(std::string dos_path) { dos_path_ = std::move(dos_path); }
  std::size_t record_length() const { return record_length_; }
  OpenMode mode() const { return mode_; }
  const std::string& dos_path() const { return dos_path_; }
  // Flushes the file's data to the device (fsync).
  void sync();
  // Flushes the data and what reading it back needs, its length, but not the
  // times (fdatasync): for records written in place, where a full sync would
  // also commit a new modification time each call.
  void sync_data();
  // An exclusive lock on the file (its device and inode, whatever name
  // reached it) held by this open file until it is closed or the process
  // ends, so that only one of our processes works on it. Other programs'
  // record locks are not touched. False, with the holder, when another
  // process has it.
  bool try_lock(LockHolder& holder);
  void close();
  bool is_open() const { return fd_ != kNoHandle; }
  // True when the file's path still names this very file (not moved away,
  // not replaced): in a directory others can write to, a name held for long
  // can be taken from under the descriptor.
  bool still_at_its_path() const;

 private:
  friend class HeldFiles;
  void flush(SyncDepth depth);
  std::string dos_path_;
  std::size_t record_length_ = 0;
  OpenMode mode_ = OpenMode::kReadWrite;
  Handle fd_ = kNoHandle;
};

}  // namespace zembra::host
