#include "host/dos_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "error_matchers.h"
#include "host/record_file.h"
#include "support/temp_dir.h"

namespace zembra::host {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

TEST(ResolveHostPath, MatchesEachComponentWithoutCaseAndTrailingBlanks) {
  TempDir dir;
  fs::create_directories(dir.path() / "Msg");
  write_bytes(dir.path() / "Msg" / "SfMsg01.Dat", "d");
  write_bytes(dir.path() / "Msg" / "T.LMR", "t");
  const std::string base = dir.path().string();
  struct Case {
    std::string dos, host;
  } cases[] = {
      {base + "/Msg/SfMsg01.Dat", base + "/Msg/SfMsg01.Dat"},
      {base + "/MSG/SFMSG01.DAT", base + "/Msg/SfMsg01.Dat"},
      {base + "\\msg\\sfmsg01.dat", base + "/Msg/SfMsg01.Dat"},
      {base + "/MSG//T.LMR ", base + "/Msg/T.LMR"},
      {base + "/MSG /t.lmr", base + "/Msg/T.LMR"},
      {base + "/MSG/SFMSG02.DAT  ", base + "/Msg/SFMSG02.DAT"},
      {base + "/NEW/SUB/X", base + "/NEW/SUB/X"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve_host_path(c.dos), c.host) << c.dos;
}

TEST(DirectoryListing, LookupsFollowTheProgramsOwnChanges) {
  TempDir dir;
  fs::create_directories(dir.path() / "Msg");
  write_bytes(dir.path() / "Msg" / "sfmsg03.dat", "3");
  const std::string msg = dir.prefix() + "MSG/";
  const DirectoryListing listing(msg);
  // Taken before: found in any spelling.
  EXPECT_EQ(resolve_host_path(msg + "SFMSG03.DAT"), dir.path().string() + "/Msg/sfmsg03.dat");
  rename_file(msg + "SFMSG03.DAT", msg + "T.DAT");
  EXPECT_FALSE(file_exists(msg + "sfmsg03.dat"));
  EXPECT_TRUE(file_exists(msg + "t.dat"));
  // A renamed-away name no longer blocks, and a renamed-in one does.
  EXPECT_RUNTIME_ERROR(rename_file(msg + "T.DAT", msg + "t.Dat"), Err::kFileAlreadyExists);
  rename_file(msg + "t.dat", msg + "SFMSG03.DAT");
  EXPECT_EQ(read_bytes(dir.path() / "Msg" / "SFMSG03.DAT"), "3");
  delete_file(msg + "sfmsg03.DAT");
  EXPECT_FALSE(file_exists(msg + "SFMSG03.DAT"));
  RecordFile created(msg + "ZEMBRA.JNT", 16);
  EXPECT_EQ(resolve_host_path(msg + "zembra.jnt"), dir.path().string() + "/Msg/ZEMBRA.JNT");
}

TEST(ResolveHostPath, ExactSpellingWinsThenTheFirstInByteOrder) {
  TempDir dir;
  for (const char* name : {"abc", "ABC", "Abc"}) write_bytes(dir.path() / name, name);
  EXPECT_EQ(resolve_host_path(dir.prefix() + "Abc"), dir.prefix() + "Abc");
  EXPECT_EQ(resolve_host_path(dir.prefix() + "aBC"), dir.prefix() + "ABC");
}

TEST(ResolveHostPath, NonAsciiBytesBecomeUtf8) {
  TempDir dir;
  write_bytes(dir.path() / "CAF\u00c9.TXT", "x");  // É is 0x90 in CP437
  EXPECT_EQ(resolve_host_path(dir.prefix() + "caf\x82.txt"), dir.prefix() + "CAF\u00c9.TXT");
}

TEST(FileExists, OnlyOrdinaryVisibleFiles) {
  TempDir dir;
  write_bytes(dir.path() / "ZCONFIG.CFG", "x");
  write_bytes(dir.path() / ".HIDDEN", "x");
  fs::create_directory(dir.path() / "SUBDIR");
  EXPECT_TRUE(file_exists(dir.prefix() + "ZCONFIG.CFG"));
  EXPECT_TRUE(file_exists(dir.prefix() + "zconfig.cfg "));
  EXPECT_FALSE(file_exists(dir.prefix() + ".HIDDEN"));
  EXPECT_FALSE(file_exists(dir.prefix() + "SUBDIR"));
  EXPECT_FALSE(file_exists(dir.prefix() + "MISSING.CFG"));
  EXPECT_FALSE(file_exists(dir.prefix() + "NODIR/ZCONFIG.CFG"));
}

TEST(RenameFile, MovesAndNeverReplaces) {
  TempDir dir;
  write_bytes(dir.path() / "SFMSG01.DAT", "one");
  write_bytes(dir.path() / "sfmsg02.dat", "two");
  rename_file(dir.prefix() + "sfmsg01.dat", dir.prefix() + "SFMSG01.TMP");
  EXPECT_EQ(read_bytes(dir.path() / "SFMSG01.TMP"), "one");
  EXPECT_FALSE(fs::exists(dir.path() / "SFMSG01.DAT"));

  EXPECT_RUNTIME_ERROR(rename_file(dir.prefix() + "SFMSG01.TMP", dir.prefix() + "SFMSG02.DAT"),
                       Err::kFileAlreadyExists);
  EXPECT_EQ(read_bytes(dir.path() / "sfmsg02.dat"), "two");
  EXPECT_EQ(read_bytes(dir.path() / "SFMSG01.TMP"), "one");

  EXPECT_RUNTIME_ERROR(rename_file(dir.prefix() + "GONE.DAT", dir.prefix() + "NEW.DAT"),
                       Err::kFileNotFound);
  EXPECT_RUNTIME_ERROR(rename_file(dir.prefix() + "NODIR/A", dir.prefix() + "NODIR/B"),
                       Err::kPathNotFound);
}

TEST(ReplaceFile, TakesOverTheTarget) {
  TempDir dir;
  write_bytes(dir.path() / "NEW", "new");
  write_bytes(dir.path() / "OLD", "old");
  replace_file(dir.prefix() + "NEW", dir.prefix() + "old");
  EXPECT_EQ(read_bytes(dir.path() / "OLD"), "new");
  EXPECT_FALSE(fs::exists(dir.path() / "NEW"));
  sync_directory_of(dir.prefix() + "OLD");
}

TEST(DeleteFile, RemovesOrReportsWhatIsMissing) {
  TempDir dir;
  write_bytes(dir.path() / "ZCONFIG.CFG", "x");
  delete_file(dir.prefix() + "Zconfig.Cfg");
  EXPECT_FALSE(fs::exists(dir.path() / "ZCONFIG.CFG"));
  EXPECT_RUNTIME_ERROR(delete_file(dir.prefix() + "ZCONFIG.CFG"), Err::kFileNotFound);
  EXPECT_RUNTIME_ERROR(delete_file(dir.prefix() + "NODIR/ZCONFIG.CFG"), Err::kPathNotFound);
}

TEST(RaiseFromErrno, MapsHostErrorsToTheTable) {
  struct Case {
    int error_number;
    Err code;
  } cases[] = {
      {ENOENT, Err::kFileNotFound},      {ENOTDIR, Err::kPathNotFound},
      {EACCES, Err::kPermissionDenied},  {EPERM, Err::kPermissionDenied},
      {EROFS, Err::kPermissionDenied},   {ENOSPC, Err::kDiskFull},
      {EEXIST, Err::kFileAlreadyExists}, {EXDEV, Err::kRenameAcrossDisks},
      {EMFILE, Err::kTooManyFiles},      {ENFILE, Err::kTooManyFiles},
      {EIO, Err::kDeviceIOError},        {EBUSY, Err::kPathFileAccessError},
  };
  for (const auto& c : cases) EXPECT_RUNTIME_ERROR(raise_from_errno(c.error_number, "x"), c.code);
}

}  // namespace
}  // namespace zembra::host
