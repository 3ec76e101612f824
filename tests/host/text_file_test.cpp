#include "host/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/error.h"
#include "host/faults.h"
#include "support/temp_dir.h"

namespace zembra::host {
namespace {

using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

std::vector<std::string> all_lines(std::string bytes) {
  TextLineReader reader(std::move(bytes));
  std::vector<std::string> lines;
  while (!reader.at_end()) lines.push_back(reader.read_line());
  return lines;
}

TEST(TextLineReader, SplitsByTheLineRules) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"A\r\n", {"A"}},
      {"A\r\nB\r\nC", {"A", "B", "C"}},
      {"A\rB\r", {"A", "B"}},
      {"A\nB\r\n", {"A\nB"}},
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"A\r\n\n", {"A", "\n"}},
      {std::string("A\0B\r\n", 5), {"AB"}},
      {std::string("\0\0", 2), {}},
      {"A\r\nB\x1A"
       "C\r\nD\r\n",
       {"A", "B"}},
      {"\x1A"
       "A\r\n",
       {}},
      {"\t x \r\n", {"\t x "}},
  };
  for (const auto& c : cases) EXPECT_EQ(all_lines(c.bytes), c.lines) << c.bytes;
}

TEST(TextLineReader, ReadingWithNothingLeftIsInputPastEnd) {
  for (std::string bytes : {"", "A\r\n", "A", "\x1A"}) {
    TextLineReader reader(bytes);
    while (!reader.at_end()) reader.read_line();
    try {
      reader.read_line();
      ADD_FAILURE() << "no error for " << bytes;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), Err::kInputPastEndOfFile);
      EXPECT_EQ(error.message(), "Input past end of file");
    }
  }
}

TEST(ReadFileBytes, MissingFileOrDirectory) {
  TempDir dir;
  write_bytes(dir.path() / "Zconfig.cfg", "x\r\n");
  EXPECT_EQ(read_file_bytes(dir.prefix() + "ZCONFIG.CFG"), "x\r\n");
  try {
    read_file_bytes(dir.prefix() + "NOPE.CFG");
    ADD_FAILURE();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), Err::kFileNotFound);
  }
  try {
    read_file_bytes(dir.prefix() + "NODIR/NOPE.CFG");
    ADD_FAILURE();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), Err::kPathNotFound);
  }
}

TEST(WriteTextFileWhole, WritesEveryLineWithCrLfAndLeavesNoTemporary) {
  TempDir dir;
  write_bytes(dir.path() / "ZCONFIG.CFG", "old\r\n");
  write_text_file_whole(dir.prefix() + "ZCONFIG.CFG", {"C:\\SF\\", "", "NONE"});
  EXPECT_EQ(read_bytes(dir.path() / "ZCONFIG.CFG"), "C:\\SF\\\r\n\r\nNONE\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteTextFileWhole, AFailedReplaceKeepsTheOldFile) {
  TempDir dir;
  write_bytes(dir.path() / "ZCONFIG.CFG", "old\r\n");
  arm_fault({FaultOp::kRename, 1, Err::kDiskFull});
  EXPECT_THROW(write_text_file_whole(dir.prefix() + "ZCONFIG.CFG", {"new"}), RuntimeError);
  disarm_faults();
  EXPECT_EQ(read_bytes(dir.path() / "ZCONFIG.CFG"), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteTextFileWhole, MissingDirectoryIsPathNotFound) {
  TempDir dir;
  try {
    write_text_file_whole(dir.prefix() + "NODIR/ZCONFIG.CFG", {"x"});
    ADD_FAILURE();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), Err::kPathNotFound);
  }
}

}  // namespace
}  // namespace zembra::host
