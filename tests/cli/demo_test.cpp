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

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int lines_of(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A directory in the host's own spelling, as the demo names it.
std::string host_spelling(const fs::path& dir) {
  // Works on the text of the path alone once it is absolute: links are not resolved and the
  // directory need not exist.
  return fs::absolute(dir).lexically_normal().string();
}

// The command the demo shows for the host's shell: cmd.exe on Windows.
std::string start_command(const std::string& quoted_dir) {
#ifdef _WIN32
  // /d lets cd change the drive as well as the directory.
  return "cd /d " + quoted_dir + " && zembra";
#else
  return "cd " + quoted_dir + " && zembra";
#endif
}

TEST(DemoCommand, WritesABoardThatTheOtherCommandsWorkOn) {
  const TempDir place;
  // The demo has to create this directory itself.
  const fs::path dir = place.path() / "demo";
  const CommandRun demo = run_command({"demo", dir.string()});
  EXPECT_EQ(demo.code, 0) << demo.err;
  EXPECT_EQ(demo.err, "");
  const std::string shown = host_spelling(dir);
  // The whole text is compared, with the directory unquoted in the command, so the test counts on
  // a temporary path that needs no quoting.
  EXPECT_EQ(demo.out, "A demo board of 40 conferences is in " + shown + "\nand its path file is " +
                          (fs::path(shown) / "ZCONFIG.CFG").string() +
                          ".\nStart Zembra on it with: " + start_command(shown) + "\n");
  // The path file's lines end in a slash on every host.
  const std::string lines = fs::path(shown).generic_string();
  // Compared byte for byte: the order SF, MSG, CN and the CR LF line ends are part of what is
  // expected, on every host.
  EXPECT_EQ(read_bytes(dir / "ZCONFIG.CFG"),
            lines + "/SF/\r\n" + lines + "/MSG/\r\n" + lines + "/CN/\r\n");

  // run_command leaves the current directory alone, so the commands below find the board only
  // through --config.
  const std::string config = (dir / "ZCONFIG.CFG").string();
  const CommandRun list = run_command({"list", "--config", config});
  EXPECT_EQ(list.code, 0) << list.err;
  // The list has no heading or closing line, so its newlines number the conferences. The count is
  // taken from the board's specification, while the text above has 40 written out.
  EXPECT_EQ(lines_of(list.out), static_cast<int>(mkboard::demo_board().conferences.size()));
  EXPECT_TRUE(list.out.starts_with(" 1  Main Board ")) << list.out;
  EXPECT_EQ(run_command({"check", "--config", config}).code, 0);
  // The default Terminal has nobody to ask, so without --yes the sort would be refused.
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
  // The name holds both a blank and an apostrophe, so that plain single quotes around it would not
  // do in a POSIX shell.
  const fs::path dir = place.path() / "my demo's board";
  const CommandRun demo = run_command({"demo", dir.string()});
  EXPECT_EQ(demo.code, 0) << demo.err;
#ifdef _WIN32
  const std::string quoted = "\"" + host_spelling(dir) + "\"";
#else
  // Nothing can be escaped inside single quotes, so the string is closed, an escaped apostrophe
  // added and the string opened again: demo's becomes demo'\''s.
  const std::string quoted = "'" + place.path().string() + "/my demo'\\''s board'";
#endif
  EXPECT_TRUE(demo.out.ends_with(start_command(quoted) + "\n")) << demo.out;
}

struct Occupied {
  const char* name;
  // Fills place and returns the path to hand to the demo, which may be place itself or something
  // under it.
  std::function<fs::path(const fs::path& place)> make;
};

class DemoRefuses : public ::testing::TestWithParam<Occupied> {};

TEST_P(DemoRefuses, ADirectoryThatHoldsSomethingAndWritesNothing) {
  const TempDir place;
  const fs::path dir = GetParam().make(place.path());
  // Taken of place rather than of dir, after make has run, so that a file the demo wrote beside
  // its target would show as well.
  const std::string before = snapshot(place.path());
  const CommandRun demo = run_command({"demo", dir.string()});
  EXPECT_EQ(demo.code, 1);
  EXPECT_EQ(demo.out, "");
  // The same words serve for a plain file, which is not an empty directory either.
  EXPECT_EQ(demo.err, "zembra: " + host_spelling(dir) +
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
                                 // In order: the description, the SF net id and the CircuitNet id,
                                 // as board_named fills them.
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
                                 // Here the path given to the demo is itself a file, which must be
                                 // neither replaced nor written to.
                                 write_bytes(place / "board", "not a directory");
                                 return place / "board";
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zembra::testing
