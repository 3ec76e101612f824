// Backups and the log: made before every change, the newest five kept, and
// never written through a link or into a stranger's file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "cli/fixture.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Backups, TheNewestFiveAreKeptAndEveryChangeIsLogged) {
  CliBoard board(board_named({"A", "B", "C"}));
  for (int k = 0; k < 7; ++k) ASSERT_EQ(board.run({"swap", "1", "2", "--yes"}).code, 0);
  EXPECT_EQ(names_in(board.file("SF/ZEMBRA.BAK")),
            (std::vector<std::string>{"000003", "000004", "000005", "000006", "000007"}));
  EXPECT_EQ(names_in(board.file("SF/ZEMBRA.BAK/000007")),
            (std::vector<std::string>{"CNCONFS.CFG", "SFMCONF.DAT", "STATE.TXT"}));
  const std::string log = read_bytes(board.file("SF/ZEMBRA.LOG"));
  for (int id = 1; id <= 7; ++id) {
    EXPECT_NE(log.find(" #" + std::to_string(id) + " swap 1 2; backup "), std::string::npos);
  }
}

struct Planted {
  const char* name;
  // Plants something beside SFMCONF.DAT; returns the name in the way.
  std::function<std::string(CliBoard&, const fs::path& elsewhere)> plant;
  std::string why;
};

class PlantedName : public ::testing::TestWithParam<Planted> {};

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
                                fs::create_symlink(elsewhere / "new", b.file("SF/ZEMBRA.LOG"));
                                return "ZEMBRA.LOG";
                              },
                              " is a link, and Zembra never writes through one."},
                      Planted{"LogHardLink",
                              [](CliBoard& b, const fs::path& elsewhere) {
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
                                EXPECT_EQ(mkfifo(b.file("SF/ZEMBRA.LOG").c_str(), 0644), 0);
                                return "ZEMBRA.LOG";
                              },
                              " is not what Zembra keeps there."}),
    [](const auto& info) { return std::string(info.param.name); });

// Only root can give a file away; as anyone else the case cannot be made.
class StrangersFile : public ::testing::TestWithParam<const char*> {};

TEST_P(StrangersFile, IsNotWrittenTo) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  CliBoard board(board_named({"A", "B"}));
  ASSERT_EQ(board.run({"swap", "1", "2", "--yes"}).code, 0);
  const std::string name = GetParam();
  ASSERT_EQ(chown(board.file("SF/" + name).c_str(), 65534, 65534), 0);
  const std::string before = snapshot(board.dir());

  const CommandRun run = board.run({"swap", "1", "2", "--yes"});

  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "zembra: No backup could be made: " + board.dir().string() + "/SF/" + name +
                         " belongs to another user. Nothing was changed.\n");
  EXPECT_EQ(snapshot(board.dir()), before);
}

INSTANTIATE_TEST_SUITE_P(Names, StrangersFile, ::testing::Values("ZEMBRA.LOG", "ZEMBRA.BAK"),
                         [](const auto& info) { return std::string(info.param).substr(7); });

TEST(Backups, AnUndoDoesNotReadALogThatIsALink) {
  CliBoard board(board_named({"A", "B"}));
  ASSERT_EQ(board.run({"swap", "1", "2", "--yes"}).code, 0);
  const TempDir elsewhere;
  fs::rename(board.file("SF/ZEMBRA.LOG"), elsewhere.path() / "log");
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
