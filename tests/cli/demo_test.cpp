// zembra demo DIR: a board to try Zembra on, with its path file, written only
// into a new or empty directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/fixture.h"
#include "mkboard/board.h"
#include "support/scenario.h"
#include "support/temp_dir.h"

namespace zembra::testing {
namespace {

namespace fs = std::filesystem;

int lines_of(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(DemoCommand, WritesABoardThatTheOtherCommandsWorkOn) {
  const TempDir place;
  const fs::path dir = place.path() / "demo";
  const CommandRun demo = run_command({"demo", dir.string()});
  EXPECT_EQ(demo.code, 0) << demo.err;
  EXPECT_EQ(demo.err, "");
  EXPECT_EQ(demo.out, "A demo board of 40 conferences is in " + dir.string() +
                          "\nand its path file is " + dir.string() +
                          "/ZCONFIG.CFG.\nStart Zembra on it with: cd " + dir.string() +
                          " && zembra\n");
  EXPECT_EQ(read_bytes(dir / "ZCONFIG.CFG"),
            dir.string() + "/SF/\r\n" + dir.string() + "/MSG/\r\n" + dir.string() + "/CN/\r\n");

  const std::string config = (dir / "ZCONFIG.CFG").string();
  const CommandRun list = run_command({"list", "--config", config});
  EXPECT_EQ(list.code, 0) << list.err;
  EXPECT_EQ(lines_of(list.out), static_cast<int>(mkboard::demo_board().conferences.size()));
  EXPECT_TRUE(list.out.starts_with(" 1  Main Board ")) << list.out;
  EXPECT_EQ(run_command({"check", "--config", config}).code, 0);
  EXPECT_EQ(run_command({"sort", "--yes", "--config", config}).code, 0);
}

TEST(DemoCommand, AnEmptyDirectoryServesToo) {
  const TempDir dir;
  EXPECT_EQ(run_command({"demo", dir.path().string()}).code, 0);
  EXPECT_TRUE(fs::exists(dir.path() / "SF" / "SFMCONF.DAT"));
}

// The command it shows can be pasted into a shell as it stands.
TEST(DemoCommand, ADirectoryWithBlanksIsQuotedInTheCommandShown) {
  const TempDir place;
  const fs::path dir = place.path() / "my demo's board";
  const CommandRun demo = run_command({"demo", dir.string()});
  EXPECT_EQ(demo.code, 0) << demo.err;
  EXPECT_TRUE(
      demo.out.ends_with("cd '" + place.path().string() + "/my demo'\\''s board' && zembra\n"))
      << demo.out;
}

struct Occupied {
  const char* name;
  std::function<fs::path(const fs::path& place)> make;
};

class DemoRefuses : public ::testing::TestWithParam<Occupied> {};

TEST_P(DemoRefuses, ADirectoryThatHoldsSomethingAndWritesNothing) {
  const TempDir place;
  const fs::path dir = GetParam().make(place.path());
  const std::string before = snapshot(place.path());
  const CommandRun demo = run_command({"demo", dir.string()});
  EXPECT_EQ(demo.code, 1);
  EXPECT_EQ(demo.out, "");
  EXPECT_EQ(demo.err, "zembra: " + dir.string() +
                          " is not an empty directory; the demo board is written only into a new"
                          " or empty one.\n");
  EXPECT_EQ(snapshot(place.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoRefuses,
    ::testing::Values(Occupied{"ABoard",
                               [](const fs::path& place) {
                                 const fs::path dir = place / "board";
                                 mkboard::BoardSpec spec;
                                 spec.conferences = {{"Mine", "SF-MINE", "CN.MINE"}};
                                 mkboard::write_board(dir, spec);
                                 return dir;
                               }},
                      Occupied{"OneFile",
                               [](const fs::path& place) {
                                 write_bytes(place / "notes.txt", "keep me");
                                 return place;
                               }},
                      Occupied{"AFile",
                               [](const fs::path& place) {
                                 write_bytes(place / "board", "not a directory");
                                 return place / "board";
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zembra::testing
