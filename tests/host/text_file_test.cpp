/*
 * Exercises reading text through TextLineReader and read_small_file, and replacing files through
 * write_text_file_whole. The writer tests work in a fresh temporary directory and look at what is
 * left there after a success, a failure before the rename or one after it: content, mode, inode
 * and stray temporaries. Tests that arm a fault disarm it again, so it cannot reach a later test.
 */
#include "host/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "error_matchers.h"
#include "host/error.h"
#include "support/faults.h"
#include "support/temp_dir.h"

namespace zembra::host {
namespace {

using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

// Drains the reader. at_end has to be asked before each read, because a read with nothing left
// throws.
std::vector<std::string> all_lines(std::string bytes) {
  TextLineReader reader(std::move(bytes));
  std::vector<std::string> lines;
  while (!reader.at_end()) lines.push_back(reader.read_line());
  return lines;
}

// CR LF or a lone CR ends a line, while an LF without a CR before it is text, so "A\nB\r\n" is one
// line. NUL bytes are dropped, so two of them give no line at all. The byte 0x1A ends the input
// even when more lines follow, and a last line without an ending still counts.
TEST(TextLineReader, SplitsByTheLineRules) {
  using Lines = std::vector<std::string>;
  // The literals with \x1A are split because the hex escape would otherwise take the next letter
  // as another digit. Those holding a NUL need an explicit length.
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
  // The file on disk is Zconfig.cfg, so on a case-sensitive file system this works only if the
  // lookup ignores case.
  EXPECT_EQ(read_small_file(dir.prefix() + "ZCONFIG.CFG", 8192), "x\r\n");
  try {
    read_small_file(dir.prefix() + "NOPE.CFG", 8192);
    ADD_FAILURE();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), Err::kFileNotFound);
  }
  // A missing parent directory is told apart from a missing file in a directory that exists.
  try {
    read_small_file(dir.prefix() + "NODIR/NOPE.CFG", 8192);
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
  // A single entry means that no temporary was left beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteTextFileWhole, AFailedReplaceKeepsTheOldFile) {
  TempDir dir;
  write_bytes(dir.path() / "ZCONFIG.CFG", "old\r\n");
  // Fails the first rename, the step that would put the new content in place.
  arm_fault({FaultOp::kRename, 1, Err::kDiskFull});
  EXPECT_THROW(write_text_file_whole(dir.prefix() + "ZCONFIG.CFG", {"new"}), RuntimeError);
  disarm_faults();
  EXPECT_EQ(read_bytes(dir.path() / "ZCONFIG.CFG"), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

class DirectorySyncAfterTheRename : public ::testing::TestWithParam<FaultKind> {
 protected:
  void TearDown() override { disarm_faults(); }
};

// The rename is the commit point: past it the new file stays, and the failed
// sync is still reported.
TEST_P(DirectorySyncAfterTheRename, FailsWithTheNewFileInPlace) {
  TempDir dir;
  write_bytes(dir.path() / "ZCONFIG.CFG", "old\r\n");
  // Step 0 makes nothing fail; this write only serves to count the syncs, so that the last of them
  // can be failed below.
  arm_fault({FaultOp::kSync, 0});
  write_text_file_whole(dir.prefix() + "ZCONFIG.CFG", {"same"});
  const int syncs = fault_counter(FaultOp::kSync);
  arm_fault({FaultOp::kSync, syncs, Err::kDeviceIOError, false, GetParam()});
  EXPECT_RUNTIME_ERROR(write_text_file_whole(dir.prefix() + "ZCONFIG.CFG", {"new"}),
                       Err::kDeviceIOError);
  EXPECT_EQ(read_bytes(dir.path() / "ZCONFIG.CFG"), "new\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DirectorySyncAfterTheRename,
                         ::testing::Values(FaultKind::kFailOnce, FaultKind::kReportAfterDoing));

TEST(WriteTextFileWhole, MissingDirectoryIsPathNotFound) {
  TempDir dir;
  try {
    write_text_file_whole(dir.prefix() + "NODIR/ZCONFIG.CFG", {"x"});
    ADD_FAILURE();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), Err::kPathNotFound);
  }
}

struct stat stat_of(const std::filesystem::path& file) {
  // The struct keyword is needed because the function stat hides the type of the same name.
  // Zeroing keeps the result defined when the call fails.
  struct stat info {};
  EXPECT_EQ(stat(file.c_str(), &info), 0);
  return info;
}

TEST(WriteTextFileWhole, TheFileKeepsItsModeAndOwner) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "ZCONFIG.CFG";
  write_bytes(file, "old\r\n");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  // Only root can give a file to another user, so the owner is checked only then.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  }
  write_text_file_whole(dir.prefix() + "ZCONFIG.CFG", {"new"});
  EXPECT_EQ(read_bytes(file), "new\r\n");
  EXPECT_EQ(stat_of(file).st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(stat_of(file).st_uid, 65534u);
  }
}

// Mode 0444 stops neither root nor a rename over the file, so the refusal has to come from a look
// at the mode itself.
TEST(WriteTextFileWhole, AReadOnlyFileIsRefusedEvenForRoot) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "ZCONFIG.CFG";
  write_bytes(file, "old\r\n");
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  try {
    write_text_file_whole(dir.prefix() + "ZCONFIG.CFG", {"new"});
    ADD_FAILURE() << "replaced";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), Err::kPermissionDenied);
  }
  EXPECT_EQ(read_bytes(file), "old\r\n");
  EXPECT_EQ(stat_of(file).st_mode & 07777, 0444u);
}

// A directory that cannot take a new name: the file is rewritten in place.
// Directory permissions do not bind root, so as root this runs as nobody.
TEST(WriteTextFileWhole, InADirectoryThatCannotBeWrittenTheFileIsRewrittenInPlace) {
  TempDir dir;
  const std::filesystem::path sub = dir.path() / "closed";
  std::filesystem::create_directory(sub);
  const std::filesystem::path file = sub / "ZCONFIG.CFG";
  // Longer than the new content, so a rewrite without truncation would leave old bytes at the end.
  write_bytes(file, "a much longer old content\r\n");
  if (geteuid() == 0) {
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(sub.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(chmod(sub.c_str(), 0555), 0);
  // A replacement by rename would bring a new inode, so an unchanged number shows that the file
  // was rewritten in place.
  const ino_t inode = stat_of(file).st_ino;
  // Giving up root cannot be undone, so it happens in a child. Its exit code tells a failed switch
  // of user (2) from a failed write (1).
  const pid_t pid = fork();
  if (pid == 0) {
    // The group goes first, since after setuid the process may no longer change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    try {
      write_text_file_whole(file.string(), {"new"});
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Write permission comes back before the checks, so the directory can be emptied whatever they
  // find.
  chmod(sub.c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read_bytes(file), "new\r\n");
  EXPECT_EQ(stat_of(file).st_ino, inode);
}

}  // namespace
}  // namespace zembra::host
