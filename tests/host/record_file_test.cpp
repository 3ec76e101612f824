/*
 * Checks fixed-length records in a file, from opening to closing, against the bytes on disk.
 * Records are numbered from 1, and record n starts at byte (n - 1) times the record length.
 * Opening creates a missing file and falls back to reading only when writing is refused. Reads
 * past the end give zeros, while writes there lengthen the file.
 */
#include "host/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "error_matchers.h"
#include "support/temp_dir.h"

namespace zembra::host {
namespace {

using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

std::vector<std::uint8_t> filled(std::size_t n, std::uint8_t value) {
  return std::vector<std::uint8_t>(n, value);
}

TEST(RecordFile, CreatesAMissingFileEmpty) {
  TempDir dir;
  RecordFile file(dir.prefix() + "SFMCONF.DAT", 128);
  EXPECT_EQ(file.record_count(), 0);
  EXPECT_EQ(file.mode(), OpenMode::kReadWrite);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "SFMCONF.DAT"));
}

TEST(RecordFile, CountDropsTheRemainderAndReadsPastTheEndAsZeros) {
  TempDir dir;
  std::string bytes(300, 'x');
  // The bytes run from 1 to 200 and are never 0, so a zero in a record read back can only stand
  // for bytes past the end.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(1 + i % 200);
  write_bytes(dir.path() / "SFMCONF.DAT", bytes);
  RecordFile file(dir.prefix() + "SFMCONF.DAT", 128);
  // 300 bytes hold two records of 128 with 44 left over. The count leaves those 44 out, but
  // reading record 3 still returns them, followed by 84 zeros.
  EXPECT_EQ(file.record_count(), 2);
  const auto second = file.read(2);
  EXPECT_EQ(std::string(second.begin(), second.end()), bytes.substr(128, 128));
  const auto third = file.read(3);  // 44 bytes in the file, the rest past its end
  EXPECT_EQ(std::string(third.begin(), third.begin() + 44), bytes.substr(256));
  EXPECT_EQ(std::vector<std::uint8_t>(third.begin() + 44, third.end()), filled(84, 0));
  EXPECT_EQ(file.read(50), filled(128, 0));
  // A run of records reads the same bytes as one record at a time.
  std::vector<std::uint8_t> run(3 * 128, 0xFF);
  // The buffer starts as 0xFF, so the part past the end matches only if read_run writes the zeros
  // itself.
  file.read_run(1, run);
  std::vector<std::uint8_t> one_by_one;
  for (long n = 1; n <= 3; ++n) {
    const auto record = file.read(n);
    one_by_one.insert(one_by_one.end(), record.begin(), record.end());
  }
  EXPECT_EQ(run, one_by_one);
}

TEST(RecordFile, WritesAtTheRecordOffsetAndLengthensPastTheEnd) {
  TempDir dir;
  RecordFile file(dir.prefix() + "CNCONFS.CFG", 16);
  // Record 3 starts at byte 2 x 16 = 32 in an empty file, so the two records skipped are there as
  // zeros and the count is 3.
  file.write(3, filled(16, 0xAB));
  EXPECT_EQ(file.record_count(), 3);
  const std::string on_disk = read_bytes(dir.path() / "CNCONFS.CFG");
  EXPECT_EQ(on_disk, std::string(32, '\0') + std::string(16, '\xAB'));
  file.write(1, filled(16, 0x11));
  EXPECT_EQ(file.read(1), filled(16, 0x11));
  EXPECT_EQ(file.read(3), filled(16, 0xAB));
  file.sync();
}

// A record number below 1, a buffer of 127 bytes for a record of 128, and a run of 200 bytes,
// which is not a whole number of records, are refused with an error instead of being cut or
// padded.
TEST(RecordFile, RejectsBadNumbersLengthsAndClosedFiles) {
  TempDir dir;
  RecordFile file(dir.prefix() + "SFMCONF.DAT", 128);
  EXPECT_RUNTIME_ERROR(file.read(0), Err::kBadRecordNumber);
  EXPECT_RUNTIME_ERROR(file.write(-1, filled(128, 0)), Err::kBadRecordNumber);
  EXPECT_RUNTIME_ERROR(file.write(1, filled(127, 0)), Err::kBadRecordLength);
  std::vector<std::uint8_t> part_of_a_record(200);
  EXPECT_RUNTIME_ERROR(file.read_run(1, part_of_a_record), Err::kBadRecordLength);
  file.close();
  EXPECT_FALSE(file.is_open());
  EXPECT_RUNTIME_ERROR(file.read(1), Err::kBadFileNameOrNumber);
}

TEST(RecordFile, OpenFailures) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "SFMCONF.DAT");
  // Opening creates a missing file but not a missing directory.
  EXPECT_RUNTIME_ERROR(RecordFile(dir.prefix() + "NOWHERE/SFMCONF.DAT", 128), Err::kPathNotFound);
  EXPECT_RUNTIME_ERROR(RecordFile("C:\\SPITFIRE\\SFMCONF.DAT", 128), Err::kPathNotFound);
  try {
    RecordFile file(dir.prefix() + "SFMCONF.DAT", 128);  // a directory stands there
    ADD_FAILURE();
  } catch (const RuntimeError& error) {
    // Either code is accepted for a directory standing in the file's place.
    EXPECT_TRUE(error.code() == Err::kPathFileAccessError || error.code() == Err::kPermissionDenied)
        << error.what();
  }
}

TEST(RecordFile, FindsTheFileWithoutRegardToCase) {
  TempDir dir;
  write_bytes(dir.path() / "sfmconf.dat", std::string(128, 'r'));
  RecordFile file(dir.prefix() + "SFMCONF.DAT", 128);
  EXPECT_EQ(file.record_count(), 1);
  // Had the case been taken strictly, the open would have created a second, empty SFMCONF.DAT
  // beside the real one.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "SFMCONF.DAT"));
}

// True when a file that refuses writing opens for reading only, reads, and
// refuses the first write without changing the file.
bool read_only_fallback_holds(const TempDir& dir) {
  // Reports by its return value and not by test macros, because the child process below can pass
  // on only an exit code.
  try {
    RecordFile file(dir.prefix() + "SFMCONF.DAT", 128);
    // The file is opened in the usual way; falling back to reading only is up to RecordFile.
    if (file.mode() != OpenMode::kReadOnly || file.read(1) != filled(128, 'r')) return false;
    try {
      file.write(1, filled(128, 0));
      return false;
    } catch (const RuntimeError& error) {
      if (error.code() != Err::kPermissionDenied) return false;
    }
  } catch (const RuntimeError&) {
    return false;
  }
  // Compared after the refused write, so that a write which raised the error but still changed
  // bytes is caught.
  return read_bytes(dir.path() / "SFMCONF.DAT") == std::string(128, 'r');
}

TEST(RecordFile, ReadOnlyFileOpensForReadingAndRefusesWrites) {
  TempDir dir;
  write_bytes(dir.path() / "SFMCONF.DAT", std::string(128, 'r'));
  chmod((dir.path() / "SFMCONF.DAT").c_str(), 0444);
  // Any user but root is refused by mode 0444, so the check can run right here.
  if (geteuid() != 0) {
    EXPECT_TRUE(read_only_fallback_holds(dir));
    return;
  }
  // Permissions do not refuse root, so the check runs in a child process that
  // has given up root for an unprivileged user.
  chmod(dir.path().c_str(), 0755);
  // The group is given up before the user, because without root setgid would be refused. Exit code
  // 2 means root could not be given up and 1 that the check failed. The directory was opened to
  // other users above so that the child can reach the file.
  EXPECT_EXIT(
      {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        _exit(read_only_fallback_holds(dir) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zembra::host
