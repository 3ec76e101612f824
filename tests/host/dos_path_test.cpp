/*
 * Checks how DOS-style paths are turned into host names, and how lookups, renames, replacements
 * and deletes act on them, using real files in a temporary directory. The calls come in two forms:
 * one asks the file system, the other takes a DirectoryIndex that keeps a listing and follows the
 * changes made through it. Files written directly by the tests bypass the index, which is how its
 * listing is told apart from the disk. The link-rename tests use process-wide switches and set
 * them back before they end.
 */
#include "host/dos_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "error_matchers.h"
#include "host/file_calls.h"
#include "host/record_file.h"
#include "support/faults.h"
#include "support/temp_dir.h"

namespace zembra::host {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

// Either kind of separator is accepted and doubled ones collapse. A component that is found takes
// the spelling on disk; one that is not keeps the spelling asked for, less its trailing blanks. So
// "/MSG/SFMSG02.DAT  " becomes "/Msg/SFMSG02.DAT": the directory is corrected, the missing file
// only trimmed.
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

// One index lives through the whole test and each step builds on the names left by the one before,
// so the steps cannot be reordered. The file goes from sfmsg03.dat to T.DAT to SFMSG03.DAT and is
// then deleted.
TEST(DirectoryIndex, LookupsFollowTheProgramsOwnChanges) {
  TempDir dir;
  fs::create_directories(dir.path() / "Msg");
  write_bytes(dir.path() / "Msg" / "sfmsg03.dat", "3");
  const std::string msg = dir.prefix() + "MSG/";
  DirectoryIndex index(msg);
  // Taken before: found in any spelling.
  EXPECT_EQ(resolve_host_path(index, msg + "SFMSG03.DAT"),
            dir.path().string() + "/Msg/sfmsg03.dat");
  rename_file(index, msg + "SFMSG03.DAT", msg + "T.DAT");
  EXPECT_FALSE(file_exists(index, msg + "sfmsg03.dat"));
  EXPECT_TRUE(file_exists(index, msg + "t.dat"));
  // A renamed-away name no longer blocks, and a renamed-in one does, in any
  // spelling.
  for (const char* taken : {"t.Dat", "T.DAT ", "T.DAT"}) {
    // Source and target are the same file here: renaming it to its own name, even just to change
    // the case, is refused like any other taken name.
    EXPECT_RUNTIME_ERROR(rename_file(index, msg + "t.dat", msg + taken), Err::kFileAlreadyExists);
  }
  EXPECT_TRUE(name_taken(index, msg + "t.daT"));
  rename_file(index, msg + "t.dat", msg + "SFMSG03.DAT");
  // Read by its exact host name: the file now has the spelling the rename was given, not its first
  // one, sfmsg03.dat.
  EXPECT_EQ(read_bytes(dir.path() / "Msg" / "SFMSG03.DAT"), "3");
  EXPECT_FALSE(name_taken(index, msg + "T.DAT"));
  delete_file(index, msg + "sfmsg03.DAT");
  EXPECT_FALSE(file_exists(index, msg + "SFMSG03.DAT"));
  // Opening creates the missing file. It is handed the index so that the lookups below, through
  // that index, know the new name.
  RecordFile created(msg + "ZEMBRA.JNT", 16, Intent::kChange, &index);
  EXPECT_EQ(resolve_host_path(index, msg + "zembra.jnt"), dir.path().string() + "/Msg/ZEMBRA.JNT");
  EXPECT_TRUE(file_exists(index, msg + "zembra.jnt"));
}

// Whatever the directory text looks like, names in it resolve, exist and are
// taken exactly as without an index.
TEST(DirectoryIndex, AnswersAsTheFileSystemDoes) {
  TempDir dir;
  fs::create_directories(dir.path() / "Msg" / "Sub");
  // "T.LMR " really ends in a blank on disk, while lookups drop trailing blanks from the name
  // asked for.
  for (const char* name : {"SFMSG01.DAT", "sfmsg02.dat", "abc", "ABC", "Abc", "T.LMR ", ".HIDE"}) {
    write_bytes(dir.path() / "Msg" / name, name);
  }
  fs::create_symlink("SFMSG01.DAT", dir.path() / "Msg" / "LINK.DAT");
  // A name that is in the directory with no file behind it, so being listed and existing can
  // differ.
  fs::create_symlink("GONE.DAT", dir.path() / "Msg" / "DANGLING.DAT");
  const fs::path previous = fs::current_path();
  // The relative spellings msg/ and ./Msg/ reach the directory only from here.
  fs::current_path(dir.path());
  const std::string base = dir.path().string();
  const std::string dirs[] = {base + "/MSG/", base + "\\msg\\", base + "/Msg /", "msg/", "./Msg/"};
  const std::string names[] = {"SFMSG01.DAT", "sfmsg01.dat",  "SFMSG02.DAT ", "aBC",   "Abc",
                               "abc",         "T.LMR",        "t.lmr ",       ".hide", "SUB",
                               "link.dat",    "DANGLING.DAT", "MISSING.DAT",  "SUB/X", "."};
  // The index made with one spelling of the directory, the names looked up
  // with each.
  for (const std::string& indexed : dirs) {
    for (const std::string& msg : dirs) {
      for (const std::string& name : names) {
        const std::string path = msg + name;
        // The plain calls supply the expected answers, so this test shows that the two forms
        // agree, not that either is right.
        const std::string host = resolve_host_path(path);
        const bool exists = file_exists(path);
        const bool taken = name_taken(path);
        // Made afresh for each name, so no answer can lean on what an earlier lookup left in the
        // index. The loops make 5 x 5 x 15 = 375 combinations.
        DirectoryIndex index(indexed);
        EXPECT_EQ(resolve_host_path(index, path), host) << indexed << " " << path;
        EXPECT_EQ(file_exists(index, path), exists) << indexed << " " << path;
        EXPECT_EQ(name_taken(index, path), taken) << indexed << " " << path;
      }
    }
  }
  // A directory text that does not end in a separator is a plain prefix too.
  fs::current_path(dir.path() / "Msg");
  DirectoryIndex index("MSG");
  // The working directory is Msg itself now, so this is one name in it, MSGsfmsg02.dat, which is
  // missing and comes back unchanged. It must not be taken for sfmsg02.dat inside the indexed
  // directory.
  EXPECT_EQ(resolve_host_path(index, "MSGsfmsg02.dat"), "MSGsfmsg02.dat");
  EXPECT_EQ(resolve_host_path(index, "abC"), "ABC");
  // The working directory belongs to the whole process, so it is put back while the temporary
  // directory still exists.
  fs::current_path(previous);
}

// A swap inside a sort: the index the sort hands it serves it, listing
// nothing again, and knows afterwards what the swap did; a name looked up
// without it asks the file system.
TEST(DirectoryIndex, TheIndexHandedOnServesAndLearns) {
  TempDir dir;
  write_bytes(dir.path() / "A.DAT", "a");
  DirectoryIndex outer(dir.prefix());
  write_bytes(dir.path() / "later.dat", "made behind the program's back");
  // The index does not know the file and hands back the spelling asked for, which shows that it
  // did not list again. The next lookup, without the index, finds later.dat.
  EXPECT_EQ(resolve_host_path(outer, dir.prefix() + "LATER.DAT"), dir.prefix() + "LATER.DAT");
  EXPECT_EQ(resolve_host_path(dir.prefix() + "LATER.DAT"), dir.prefix() + "later.dat");
  rename_file(outer, dir.prefix() + "a.dat", dir.prefix() + "B.DAT");
  EXPECT_EQ(resolve_host_path(outer, dir.prefix() + "b.dat"), dir.prefix() + "B.DAT");
  EXPECT_FALSE(file_exists(outer, dir.prefix() + "A.DAT"));
}

// After a call that failed, what the index holds is no longer sure: it lists
// the directory again before it answers.
TEST(DirectoryIndex, AFailedCallListsTheDirectoryAgain) {
  TempDir dir;
  write_bytes(dir.path() / "A.DAT", "a");
  write_bytes(dir.path() / "B.DAT", "b");
  DirectoryIndex index(dir.prefix());
  write_bytes(dir.path() / "later.dat", "made behind the program's back");
  // False although the file is on disk, because the listing is older. The same question after the
  // failed rename is answered true, and that change is the proof of a new listing.
  EXPECT_FALSE(name_taken(index, dir.prefix() + "LATER.DAT"));
  EXPECT_RUNTIME_ERROR(rename_file(index, dir.prefix() + "A.DAT", dir.prefix() + "b.dat"),
                       Err::kFileAlreadyExists);
  EXPECT_TRUE(name_taken(index, dir.prefix() + "LATER.DAT"));
  EXPECT_EQ(resolve_host_path(index, dir.prefix() + "LATER.DAT"), dir.prefix() + "later.dat");
}

// Capitals come before small letters in byte order, so the order is ABC, Abc, abc. "Abc" is there
// exactly and comes back as it is; "aBC" is not and gets ABC. The files are created in another
// order, so creation order cannot pass for byte order.
TEST(ResolveHostPath, ExactSpellingWinsThenTheFirstInByteOrder) {
  TempDir dir;
  for (const char* name : {"abc", "ABC", "Abc"}) write_bytes(dir.path() / name, name);
  EXPECT_EQ(resolve_host_path(dir.prefix() + "Abc"), dir.prefix() + "Abc");
  EXPECT_EQ(resolve_host_path(dir.prefix() + "aBC"), dir.prefix() + "ABC");
}

// The path asked for holds CP437 bytes, where 0x82 is é. It has to match É on disk across both the
// encoding and the case, and the result carries the UTF-8 bytes of the name found.
TEST(ResolveHostPath, NonAsciiBytesBecomeUtf8) {
  TempDir dir;
  write_bytes(dir.path() / "CAF\u00c9.TXT", "x");  // É is 0x90 in CP437
  EXPECT_EQ(resolve_host_path(dir.prefix() + "caf\x82.txt"), dir.prefix() + "CAF\u00c9.TXT");
}

// A missing directory answers false here, while rename_file and delete_file raise
// Err::kPathNotFound for one.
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

  // The existing file is sfmsg02.dat, so a case-sensitive host alone would let both names stand.
  // The refusal has to come from matching without case.
  EXPECT_RUNTIME_ERROR(rename_file(dir.prefix() + "SFMSG01.TMP", dir.prefix() + "SFMSG02.DAT"),
                       Err::kFileAlreadyExists);
  EXPECT_EQ(read_bytes(dir.path() / "sfmsg02.dat"), "two");
  EXPECT_EQ(read_bytes(dir.path() / "SFMSG01.TMP"), "one");

  EXPECT_RUNTIME_ERROR(rename_file(dir.prefix() + "GONE.DAT", dir.prefix() + "NEW.DAT"),
                       Err::kFileNotFound);
  EXPECT_RUNTIME_ERROR(rename_file(dir.prefix() + "NODIR/A", dir.prefix() + "NODIR/B"),
                       Err::kPathNotFound);
}

// Without a rename that never replaces, a rename is a link and an unlink;
// either may be made and reported failed, or fail, and the names decide what
// is reported. The file always keeps a name and its bytes.
TEST(RenameFile, ByLinkTheNamesDecideWhatHappened) {
  // kReportAfterDoing carries the call out and then reports failure; kFailOnce fails it without
  // doing it. A link reported failed but done has still made T.DAT, so the rename goes on and
  // succeeds. An unlink that really fails leaves both names; the new one is then taken away again,
  // which works because the fault fires once, and the error is raised.
  struct Case {
    FaultOp op;
    FaultKind kind;
    Err error;
    bool renamed;  // what the names show, and the rename reports
  } cases[] = {
      {FaultOp::kUnlink, FaultKind::kReportAfterDoing, Err::kDeviceIOError, true},
      {FaultOp::kUnlink, FaultKind::kReportAfterDoing, Err::kFileNotFound, true},
      {FaultOp::kLink, FaultKind::kReportAfterDoing, Err::kDeviceIOError, true},
      {FaultOp::kLink, FaultKind::kFailOnce, Err::kDeviceIOError, false},
      {FaultOp::kUnlink, FaultKind::kFailOnce, Err::kDeviceIOError, false},
      {FaultOp::kLink, FaultKind::kReportAfterDoing, Err::kDiskFull, true},
  };
  for (const Case& c : cases) {
    const std::string what = "op " + std::to_string(static_cast<int>(c.op)) + " kind " +
                             std::to_string(static_cast<int>(c.kind));
    TempDir dir;
    write_bytes(dir.path() / "SFMSG01.DAT", "messages");
    // This switch and the armed fault both last until they are set back, so they are undone below
    // before the next round.
    force_link_renames(true);
    arm_fault({c.op, 1, c.error, false, c.kind});
    bool reported = true;
    try {
      rename_file(dir.prefix() + "SFMSG01.DAT", dir.prefix() + "T.DAT");
    } catch (const RuntimeError& error) {
      reported = false;
      // One name is left in these cases, so the message must not speak of two.
      EXPECT_EQ(std::string(error.what()).find("both names"), std::string::npos) << what;
    }
    disarm_faults();
    force_link_renames(false);
    EXPECT_EQ(reported, c.renamed) << what;
    // Both names are checked, since a reported success with the old name still there would be a
    // rename half done.
    const fs::path kept = dir.path() / (c.renamed ? "T.DAT" : "SFMSG01.DAT");
    const fs::path gone = dir.path() / (c.renamed ? "SFMSG01.DAT" : "T.DAT");
    EXPECT_EQ(read_bytes(kept), "messages") << what;
    EXPECT_FALSE(fs::exists(gone)) << what;
  }
}

// When the unlink of the old name fails and so does taking the new name away
// again, both names are left on the file, and the error says so.
TEST(RenameFile, ByLinkBothNamesLeftAreTold) {
  TempDir dir;
  write_bytes(dir.path() / "SFMSG01.DAT", "messages");
  write_bytes(dir.path() / "SFMSG02.DAT", "other");
  force_link_renames(true);
  arm_fault({FaultOp::kUnlink, 1, Err::kDeviceIOError, false, FaultKind::kFailFromThenOn});
  std::string told;
  try {
    rename_file(dir.prefix() + "SFMSG01.DAT", dir.prefix() + "T.DAT");
  } catch (const RuntimeError& error) {
    told = error.what();
  }
  // Disarmed first, so that the refusal below comes from the taken name and not from the planted
  // fault.
  disarm_faults();
  EXPECT_NE(told.find("both names are left"), std::string::npos) << told;
  EXPECT_EQ(read_bytes(dir.path() / "SFMSG01.DAT"), "messages");
  EXPECT_EQ(read_bytes(dir.path() / "T.DAT"), "messages");
  // A taken name is refused by the link as by the rename.
  EXPECT_RUNTIME_ERROR(rename_file(dir.prefix() + "SFMSG02.DAT", dir.prefix() + "T.DAT"),
                       Err::kFileAlreadyExists);
  // Left on until here so that the refusal above is tried on the link path too.
  force_link_renames(false);
  EXPECT_EQ(read_bytes(dir.path() / "SFMSG02.DAT"), "other");
}

TEST(ReplaceFile, TakesOverTheTarget) {
  TempDir dir;
  write_bytes(dir.path() / "NEW", "new");
  write_bytes(dir.path() / "OLD", "old");
  // The target is asked for as old and found as OLD, so the new bytes land under the name on disk.
  // rename_file would refuse a taken name here.
  replace_file(dir.prefix() + "NEW", dir.prefix() + "old");
  EXPECT_EQ(read_bytes(dir.path() / "OLD"), "new");
  EXPECT_FALSE(fs::exists(dir.path() / "NEW"));
  // Takes the path of a file, not of its directory; the test asks only that it raises nothing.
  sync_directory_of(dir.prefix() + "OLD");
}

TEST(DeleteFile, RemovesOrReportsWhatIsMissing) {
  TempDir dir;
  write_bytes(dir.path() / "ZCONFIG.CFG", "x");
  delete_file(dir.prefix() + "Zconfig.Cfg");
  EXPECT_FALSE(fs::exists(dir.path() / "ZCONFIG.CFG"));
  // Deleting a name already gone is an error, not a quiet success.
  EXPECT_RUNTIME_ERROR(delete_file(dir.prefix() + "ZCONFIG.CFG"), Err::kFileNotFound);
  EXPECT_RUNTIME_ERROR(delete_file(dir.prefix() + "NODIR/ZCONFIG.CFG"), Err::kPathNotFound);
}

// raise_for has to throw for each entry, since returning quietly counts as a failure in the macro.
// Refused and busy get different codes, so callers can tell them apart.
TEST(RaiseFor, MapsHostErrorsToTheTable) {
  struct Case {
    SysError error;
    Err code;
  } cases[] = {
      {SysError::kNotFound, Err::kFileNotFound},
      {SysError::kNotADirectory, Err::kPathNotFound},
      {SysError::kRefused, Err::kPermissionDenied},
      {SysError::kNoSpace, Err::kDiskFull},
      {SysError::kExists, Err::kFileAlreadyExists},
      {SysError::kAcrossDisks, Err::kRenameAcrossDisks},
      {SysError::kTooManyOpen, Err::kTooManyFiles},
      {SysError::kIO, Err::kDeviceIOError},
      {SysError::kBusy, Err::kPathFileAccessError},
  };
  for (const auto& c : cases) EXPECT_RUNTIME_ERROR(raise_for(c.error, "x"), c.code);
}

}  // namespace
}  // namespace zembra::host
