// Backups and the log: made before every change, the newest five kept, and
// never written through a link or into a stranger's file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "board/backup.h"

#include "cli/fixture.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

namespace fs = std::filesystem;

// A directory is listed in no fixed order, so the names are sorted to be compared with a written
// list.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Backups, TheNewestFiveAreKeptAndEveryChangeIsLogged) {
  CliBoard board(board_named({"A", "B", "C"}));
  // The same swap each time: putting the two back is a change like any other, and gets a number, a
  // backup and a log line.
  for (int k = 0; k < 7; ++k) ASSERT_EQ(board.run({"swap", "1", "2", "--yes"}).code, 0);
  // Seven changes with five kept leave 3 to 7. ZEMBRA.ID stands beside the numbered folders and is
  // not counted as one of them.
  EXPECT_EQ(
      names_in(board.file("SF/ZEMBRA.BAK")),
      (std::vector<std::string>{"000003", "000004", "000005", "000006", "000007", "ZEMBRA.ID"}));
  EXPECT_EQ(names_in(board.file("SF/ZEMBRA.BAK/000007")),
            (std::vector<std::string>{"CHANGE.TXT", "CNCONFS.CFG", "SFMCONF.DAT", "STATE.TXT"}));
  const std::string log = read_bytes(board.file("SF/ZEMBRA.LOG"));
  // The log is not cut with the backups: changes 1 and 2 still have their lines. The search stops
  // after "token " because what follows is not fixed here.
  for (int id = 1; id <= 7; ++id) {
    EXPECT_NE(log.find(" #" + std::to_string(id) + " swap 1 2; token "), std::string::npos);
  }
}

struct Planted {
  const char* name;
  // Plants something beside SFMCONF.DAT; returns the name in the way.
  std::function<std::string(CliBoard&, const fs::path& elsewhere)> plant;
  // What the message says after the name, with its leading space.
  std::string why;
};

class PlantedName : public ::testing::TestWithParam<Planted> {};

// The whole message is compared, and two snapshots are held: one of the board, and one of the
// directory the links lead to, where a write through a link would show.
TEST_P(PlantedName, RefusesTheChangeAndWritesNothingThroughIt) {
  CliBoard board(board_named({"A", "B"}));
  const TempDir elsewhere;
  write_bytes(elsewhere.path() / "victim", "precious");
  const std::string in_the_way = GetParam().plant(board, elsewhere.path());
  const std::string before = snapshot(board.dir());
  const std::string outside = snapshot(elsewhere.path());

  const CommandRun run = board.run({"swap", "1", "2", "--yes"});

  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "zembra: No backup could be made: " + board.dir().string() + "/SF/" +
                         in_the_way + GetParam().why + " Nothing was changed.\n");
  EXPECT_EQ(snapshot(board.dir()), before);
  EXPECT_EQ(snapshot(elsewhere.path()), outside);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlantedName,
    ::testing::Values(Planted{"BackupFolderLink",
                              [](CliBoard& b, const fs::path& elsewhere) {
                                // Following this link would put the backup's files into the other
                                // directory.
                                fs::create_directory_symlink(elsewhere, b.file("SF/ZEMBRA.BAK"));
                                return "ZEMBRA.BAK";
                              },
                              " is a link, and Zembra never writes through one."},
                      Planted{"LogLink",
                              [](CliBoard& b, const fs::path& elsewhere) {
                                fs::create_symlink(elsewhere / "victim", b.file("SF/ZEMBRA.LOG"));
                                return "ZEMBRA.LOG";
                              },
                              " is a link, and Zembra never writes through one."},
                      Planted{"DanglingLogLink",
                              [](CliBoard& b, const fs::path& elsewhere) {
                                // The target does not exist. A test that follows links would find
                                // nothing there, and opening the log to create it would make "new"
                                // in the other directory.
                                fs::create_symlink(elsewhere / "new", b.file("SF/ZEMBRA.LOG"));
                                return "ZEMBRA.LOG";
                              },
                              " is a link, and Zembra never writes through one."},
                      Planted{"LogHardLink",
                              [](CliBoard& b, const fs::path& elsewhere) {
                                // A hard link looks like an ordinary file, and only its link count
                                // tells it apart. Both directories must be on one file system, or
                                // the link cannot be made.
                                fs::create_hard_link(elsewhere / "victim", b.file("SF/ZEMBRA.LOG"));
                                return "ZEMBRA.LOG";
                              },
                              " is a link, and Zembra never writes through one."},
                      Planted{"BackupFolderIsAFile",
                              [](CliBoard& b, const fs::path&) {
                                write_bytes(b.file("SF/ZEMBRA.BAK"), "not a folder");
                                return "ZEMBRA.BAK";
                              },
                              " is not what Zembra keeps there."},
                      Planted{"LogIsAFifo",
                              [](CliBoard& b, const fs::path&) {
                                // Opening a fifo to write waits for a reader, so the kind of file
                                // has to be known before such an open. EXPECT is used because
                                // ASSERT cannot stand in a function that returns a value.
                                EXPECT_EQ(mkfifo(b.file("SF/ZEMBRA.LOG").c_str(), 0644), 0);
                                return "ZEMBRA.LOG";
                              },
                              " is not what Zembra keeps there."}),
    [](const auto& info) { return std::string(info.param.name); });

// Only root can give a file away; as anyone else the case cannot be made.
class StrangersFile : public ::testing::TestWithParam<const char*> {};

// The first swap makes the log and the backup folder, so that the second finds Zembra's own files
// in place and has nothing but their owner to object to.
TEST_P(StrangersFile, IsNotWrittenTo) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  CliBoard board(board_named({"A", "B"}));
  ASSERT_EQ(board.run({"swap", "1", "2", "--yes"}).code, 0);
  const std::string name = GetParam();
  // Changes the owner of the one name only; for ZEMBRA.BAK the backups inside keep theirs.
  ASSERT_EQ(chown(board.file("SF/" + name).c_str(), 65534, 65534), 0);
  const std::string before = snapshot(board.dir());

  const CommandRun run = board.run({"swap", "1", "2", "--yes"});

  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "zembra: No backup could be made: " + board.dir().string() + "/SF/" + name +
                         " belongs to another user. Nothing was changed.\n");
  EXPECT_EQ(snapshot(board.dir()), before);
}

// Drops the seven characters of "ZEMBRA.", leaving LOG and BAK, since a test name may not hold a
// dot.
INSTANTIATE_TEST_SUITE_P(Names, StrangersFile, ::testing::Values("ZEMBRA.LOG", "ZEMBRA.BAK"),
                         [](const auto& info) { return std::string(info.param).substr(7); });

TEST(Backups, AsManyAreKeptAsTheSysopSays) {
  CliBoard board(board_named({"A", "B"}));
  // Before the command or after it.
  for (int k = 0; k < 4; ++k) {
    // Even rounds give the option first with its value apart, odd rounds give it last with "=".
    // Both must count alike: four changes with two kept leave 3 and 4.
    const std::vector<std::string> args =
        k % 2 == 0 ? std::vector<std::string>{"--keep-backups", "2", "swap", "1", "2", "--yes"}
                   : std::vector<std::string>{"swap", "1", "2", "--yes", "--keep-backups=2"};
    ASSERT_EQ(board.run(args).code, 0);
  }
  EXPECT_EQ(names_in(board.file("SF/ZEMBRA.BAK")),
            (std::vector<std::string>{"000003", "000004", "ZEMBRA.ID"}));
  // None kept is not a choice: 0 is a usage error, exit 2, not a refusal, exit 1.
  EXPECT_EQ(board.run({"--keep-backups", "0", "swap", "1", "2", "--yes"}).code, 2);
}

// A folder of somebody else's (door programs, file areas), renamed to
// ZEMBRA.BAK: root owns it, but it carries no mark of Zembra's.
void plant_foreign_folder(const fs::path& at) {
  // Made to look like backups as far as names go: six numbered folders, each with an SFMCONF.DAT.
  // Anything that rotated by name alone would delete from it.
  fs::create_directory(at);
  for (const char* name : {"000001", "000002", "000003", "000004", "000005", "000006"}) {
    fs::create_directory(at / name);
    write_bytes(at / name / "SFMCONF.DAT", std::string("door data ") + name);
  }
  write_bytes(at / "DOOR.CFG", "door settings");
}

// Somebody's folder renamed to ZEMBRA.BAK, or another board's ZEMBRA.BAK
// moved in: either is refused by name, not written into, and not rotated.
class ForeignBackups : public ::testing::TestWithParam<bool> {};

TEST_P(ForeignBackups, AreRefusedNotWrittenIntoNorRotated) {
  CliBoard board(board_named({"A", "B"}));
  if (GetParam()) {
    // Six real changes leave another board's folder with its own ZEMBRA.ID, so a mark merely being
    // there is not enough: it has to be this board's. The folder is moved out before the other
    // board goes out of scope.
    CliBoard other(board_named({"C", "D"}));
    for (int k = 0; k < 6; ++k) ASSERT_EQ(other.run({"swap", "1", "2", "--yes"}).code, 0);
    fs::rename(other.file("SF/ZEMBRA.BAK"), board.file("SF/ZEMBRA.BAK"));
  } else {
    plant_foreign_folder(board.file("SF/ZEMBRA.BAK"));
  }
  const std::string before = snapshot(board.dir());

  // Keeping only one would make a rotation remove all but the newest numbered folder, so the
  // snapshot would show it if the refusal came too late.
  const CommandRun run = board.run({"--keep-backups", "1", "swap", "1", "2", "--yes"});

  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "zembra: No backup could be made: " + board.dir().string() +
                         "/SF/ZEMBRA.BAK is not a backup folder Zembra made for this board: it "
                         "lacks the mark (ZEMBRA.ID) Zembra writes for it, so nothing is written "
                         "into it and nothing in it is removed. Move it aside. Nothing was "
                         "changed.\n");
  EXPECT_EQ(snapshot(board.dir()), before);
}

INSTANTIATE_TEST_SUITE_P(Folders, ForeignBackups, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherBoards" : "Somebodys"; });

// The change made nothing (a sorted board sorted again, a planted T.DAT),
// so the ZEMBRA.BAK made for it goes again; meanwhile somebody renamed it
// aside and a folder of root's to its name.
TEST(Backups, AFolderSwappedInWhileTheChangeRunsKeepsEveryFile) {
  CliBoard board(board_named({"A", "B"}));
  const board::Board open(board.paths());
  board::BackupRefusal refusal;
  // The backup is made here, before any change. An empty result means it was refused, with the
  // reason in refusal.
  std::optional<board::PendingChange> change =
      board::PendingChange::begin(open, board::kDefaultBackupsKept, refusal);
  ASSERT_TRUE(change.has_value());
  // From here the name and the folder the change was begun in are two different things, and
  // discard has to tell them apart.
  fs::rename(board.file("SF/ZEMBRA.BAK"), board.file("SF/ASIDE"));
  fs::create_directory(board.file("SF/ZEMBRA.BAK"));
  write_bytes(board.file("SF/ZEMBRA.BAK/DOOR.CFG"), "door settings");
  // SFMCONF.DAT is also the name of a file in a backup, so a clean-up that went by names could
  // take this one for its own.
  write_bytes(board.file("SF/ZEMBRA.BAK/SFMCONF.DAT"), "door data");
  const std::string planted = snapshot(board.file("SF/ZEMBRA.BAK"));

  // Must empty the folder now called ASIDE, the mark included, and leave the one that took its
  // name. ASIDE itself stays, or listing it below would throw.
  change->discard();

  EXPECT_EQ(snapshot(board.file("SF/ZEMBRA.BAK")), planted);
  // What was made for the change went through the folder it was made in.
  EXPECT_EQ(names_in(board.file("SF/ASIDE")), std::vector<std::string>{});
}

TEST(Backups, AnUndoDoesNotReadALogThatIsALink) {
  CliBoard board(board_named({"A", "B"}));
  ASSERT_EQ(board.run({"swap", "1", "2", "--yes"}).code, 0);
  const TempDir elsewhere;
  fs::rename(board.file("SF/ZEMBRA.LOG"), elsewhere.path() / "log");
  // The log's text is the same and can be read through the link, so the link is the only ground
  // for refusing.
  fs::create_symlink(elsewhere.path() / "log", board.file("SF/ZEMBRA.LOG"));
  const std::string before = board.board_bytes();

  const CommandRun run = board.run({"undo", "--yes"});

  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "zembra: The last change cannot be undone: " + board.dir().string() +
                         "/SF/ZEMBRA.LOG is a link or belongs to another user.\n");
  EXPECT_EQ(board.board_bytes(), before);
}

}  // namespace
}  // namespace zembra::testing
