#pragma once
// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
#include <filesystem>
#include <string>

namespace zembra::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The directory as a DOS-style prefix ending in '/'.
  std::string prefix() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// While it lives, temporary directories are made on a memory file system
// when there is one: for tests that run a change thousands of times and
// model the disk's losses themselves.
class MemoryTempDir {
 public:
  MemoryTempDir();
  ~MemoryTempDir();
  MemoryTempDir(const MemoryTempDir&) = delete;
  MemoryTempDir& operator=(const MemoryTempDir&) = delete;

 private:
  std::string saved_;
  bool had_ = false;
};

// Whole file contents; empty when missing.
std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, std::string_view bytes);

// Every file under a directory with its bytes, to compare a board before and
// after an operation that must change nothing. The empty lock file a session
// makes once beside the conference file (ZEMBRA.LCK) and keeps is left out:
// it holds nothing, and its own tests look at it.
std::string snapshot(const std::filesystem::path& dir);

}  // namespace zembra::testing
