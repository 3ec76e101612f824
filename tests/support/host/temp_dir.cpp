/*
 * Gives tests a scratch directory that lives as long as its object, and helpers that turn files
 * and trees into strings. MemoryTempDir acts through the TMPDIR variable, which
 * temp_directory_path() reads on POSIX systems, so it must be built before the TempDir it is to
 * move. The variable belongs to the whole process, so nested MemoryTempDirs must end in reverse
 * order of their making.
 */
#include "support/temp_dir.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

#include "host/board_lock.h"

namespace zembra::testing {

TempDir::TempDir() {
#ifdef _WIN32
  // No mkdtemp: a random name, taken only when the directory is new.
  std::random_device random;
  // create_directory returns false for a directory that already exists, so a taken name leaves
  // path_ empty and the loop draws another.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const auto candidate =
        std::filesystem::temp_directory_path() / ("zembra-test-" + std::to_string(random()));
    // Spelt with slashes, as the tests join names to it.
    if (std::filesystem::create_directory(candidate)) path_ = candidate.generic_string();
  }
  if (path_.empty()) throw std::runtime_error("no fresh temporary directory");
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "zembra-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern must be writable and holds the real name
  // only after the call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
#endif
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

// Windows has no memory file system under a name; its tests run on the disk.
MemoryTempDir::MemoryTempDir() {
#ifndef _WIN32
  const char* old = getenv("TMPDIR");
  if (old) saved_ = old;
  // Unset and empty are told apart, so the destructor can restore either.
  had_ = old != nullptr;
  if (std::filesystem::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0) {
    setenv("TMPDIR", "/dev/shm", 1);
  }
#endif
}

MemoryTempDir::~MemoryTempDir() {
#ifndef _WIN32
  if (had_) {
    setenv("TMPDIR", saved_.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
#endif
}

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string snapshot(const std::filesystem::path& dir) {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = std::filesystem::relative(entry.path(), dir).string();
    // A lock file with bytes in it is still listed.
    if (entry.path().filename() == host::kLockFileName && entry.is_regular_file() &&
        std::filesystem::file_size(entry.path()) == 0) {
      continue;
    }
    entries.push_back(entry.is_regular_file() ? name + "=" + read_bytes(entry.path()) : name + "/");
  }
  // Directory iteration has no fixed order, so equal trees compare equal only after sorting.
  std::sort(entries.begin(), entries.end());
  std::string all;
  for (const std::string& e : entries) all += e + "\n";
  return all;
}

}  // namespace zembra::testing
