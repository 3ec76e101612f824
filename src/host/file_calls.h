#pragma once
// What the file code does with the system-call table: its errors turned into
// the error table's, whole reads and writes, and a handle that closes itself.
#include <cstdint>
#include <string>

#include "host/error.h"
#include "host/system_calls.h"

namespace zembra::host {

// The error table's entry for a failed call (kNotFound is "File not found";
// callers that know the directory is missing raise "Path not found").
Err error_for(SysError error);
[[noreturn]] void raise_for(SysError error, std::string where);

// All of the bytes at the offset, or at the end of a file opened for
// appending; a disk that takes none of them is full.
SysError write_all_at(Handle file, const void* bytes, std::size_t size, std::int64_t offset);
SysError append_all(Handle file, const void* bytes, std::size_t size);
// Up to size bytes from the offset, fewer only at the end of the file.
SysError read_up_to(Handle file, void* bytes, std::size_t size, std::int64_t offset,
                    std::size_t* done);
// The whole file from its start.
SysError read_whole(Handle file, std::string& bytes);

// A handle closed when it goes out of scope (the answer of that close is
// not wanted); close() tells it.
class OpenHandle {
 public:
  OpenHandle() = default;
  explicit OpenHandle(Handle handle) : handle_(handle) {}
  ~OpenHandle();
  OpenHandle(OpenHandle&& other) noexcept : handle_(other.release()) {}
  OpenHandle& operator=(OpenHandle&& other) noexcept;
  OpenHandle(const OpenHandle&) = delete;
  OpenHandle& operator=(const OpenHandle&) = delete;

  Handle get() const { return handle_; }
  bool is_open() const { return handle_ != kNoHandle; }
  Handle release();
  // The handle is gone whatever the answer.
  SysError close();

 private:
  Handle handle_ = kNoHandle;
};

}  // namespace zembra::host
