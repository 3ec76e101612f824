/*
 * Maps system-call errors onto the run-time error table and wraps single reads and writes, which
 * may move fewer bytes than asked, in loops that finish the job. The loops return a SysError
 * instead of raising, so a caller can clean up first and add its own description through
 * raise_for. OpenHandle owns one handle and passes it to close at most once.
 */
#include "host/file_calls.h"

#include <utility>

namespace zembra::host {

Err error_for(SysError error) {
  switch (error) {
    case SysError::kNotFound:
      return Err::kFileNotFound;
    case SysError::kNotADirectory:
      return Err::kPathNotFound;
    case SysError::kRefused:
      return Err::kPermissionDenied;
    case SysError::kNoSpace:
      return Err::kDiskFull;
    case SysError::kExists:
      return Err::kFileAlreadyExists;
    case SysError::kAcrossDisks:
      return Err::kRenameAcrossDisks;
    case SysError::kTooManyOpen:
      return Err::kTooManyFiles;
    case SysError::kIO:
      return Err::kDeviceIOError;
    default:
      return Err::kPathFileAccessError;
  }
}

void raise_for(SysError error, std::string where) {
  raise(error_for(error), std::move(where));
}

SysError write_all_at(Handle file, const void* bytes, std::size_t size, std::int64_t offset) {
  const auto* from = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    std::size_t put = 0;
    // If a write of 10 bytes takes 4, done becomes 4 and the next pass sends the other 6 to offset
    // + 4.
    const SysError error = system_calls().write_at(file, from + done, size - done,
                                                   offset + static_cast<std::int64_t>(done), &put);
    if (error == SysError::kInterrupted) continue;
    if (error != SysError::kNone) return error;
    // Success with no bytes taken would otherwise repeat forever.
    if (put == 0) return SysError::kNoSpace;
    done += put;
  }
  return SysError::kNone;
}

SysError append_all(Handle file, const void* bytes, std::size_t size) {
  const auto* from = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    std::size_t put = 0;
    const SysError error = system_calls().append(file, from + done, size - done, &put);
    if (error == SysError::kInterrupted) continue;
    if (error != SysError::kNone) return error;
    if (put == 0) return SysError::kNoSpace;
    done += put;
  }
  return SysError::kNone;
}

SysError read_up_to(Handle file, void* bytes, std::size_t size, std::int64_t offset,
                    std::size_t* done) {
  auto* into = static_cast<char*>(bytes);
  *done = 0;
  while (*done < size) {
    std::size_t got = 0;
    const SysError error = system_calls().read_at(file, into + *done, size - *done,
                                                  offset + static_cast<std::int64_t>(*done), &got);
    if (error == SysError::kInterrupted) continue;
    if (error != SysError::kNone) return error;
    // No bytes and no error means the end of the file; the caller sees it as *done below size, not
    // as an error.
    if (got == 0) break;
    *done += got;
  }
  return SysError::kNone;
}

SysError read_whole(Handle file, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  for (;;) {
    std::size_t got = 0;
    const SysError error =
        read_up_to(file, buffer, sizeof buffer, static_cast<std::int64_t>(bytes.size()), &got);
    if (error != SysError::kNone) return error;
    bytes.append(buffer, got);
    // A file of exactly 65536 bytes needs a second pass, which gets 0 and ends the loop.
    if (got < sizeof buffer) return SysError::kNone;
  }
}

OpenHandle::~OpenHandle() {
  (void)close();
}

OpenHandle& OpenHandle::operator=(OpenHandle&& other) noexcept {
  if (this != &other) {
    (void)close();
    handle_ = other.release();
  }
  return *this;
}

Handle OpenHandle::release() {
  return std::exchange(handle_, kNoHandle);
}

SysError OpenHandle::close() {
  if (handle_ == kNoHandle) return SysError::kNone;
  // release empties handle_ before the call, so the destructor does not close the same handle
  // again after a failure.
  return system_calls().close(release());
}

}  // namespace zembra::host
