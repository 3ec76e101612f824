// A board file that a node of the BBS holds open refuses a change before
// anything is written, naming the file; the files a change held are free
// again once it is over. Share modes apply between any two handles, so a
// handle of this process stands for the node.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/fixture.h"
#include "support/scenario.h"
#include "support/temp_dir.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

// A node's handle of a file, opened as DOS programs open theirs: reading and
// writing, sharing both, never deletion.
class NodeHolds {
 public:
  explicit NodeHolds(const std::filesystem::path& file)
      : handle_(CreateFileW(file.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~NodeHolds() {
    if (open()) CloseHandle(handle_);
  }
  NodeHolds(const NodeHolds&) = delete;
  NodeHolds& operator=(const NodeHolds&) = delete;
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// The board's files a node may open: the two record files and every message
// file there is.
std::vector<std::filesystem::path> board_files(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files = {dir / "SF" / "SFMCONF.DAT",
                                              dir / "CN" / "CNCONFS.CFG"};
  for (const auto& entry : std::filesystem::directory_iterator(dir / "MSG")) {
    files.push_back(entry.path());
  }
  return files;
}

// The first of them a node cannot open now ("" when it can open them all).
std::string first_kept_from_nodes(const std::filesystem::path& dir) {
  for (const std::filesystem::path& file : board_files(dir)) {
    if (!NodeHolds(file).open()) return file.string();
  }
  return "";
}

struct HeldCase {
  const char* name;
  std::vector<std::string> command;
  std::string held;  // under the board's directory
};

class AChangeWhileANodeHoldsAFile : public ::testing::TestWithParam<HeldCase> {};

TEST_P(AChangeWhileANodeHoldsAFile, IsRefusedNamingItAndWritesNothing) {
  const HeldCase& c = GetParam();
  CliBoard board(board_named({"Delta", "Bravo", "Charlie", "Alpha"}));
  const std::string before = snapshot(board.dir());
  CommandRun run;
  {
    const NodeHolds node(board.file(c.held));
    ASSERT_TRUE(node.open());
    run = board.run(c.command);
  }
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.err.starts_with("zembra: ")) << run.err;
  EXPECT_NE(run.err.find(board.file(c.held).string() +
                         " is in use by another program Nothing was changed."),
            std::string::npos)
      << run.err;
  // Records, names, journal and backups as before.
  EXPECT_EQ(snapshot(board.dir()), before);
  // Once the node lets go, the same change is made.
  run = board.run(c.command);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(snapshot(board.dir()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AChangeWhileANodeHoldsAFile,
    ::testing::Values(HeldCase{"SwapMessageFile", {"swap", "1", "4", "--yes"}, "MSG/SFMSG04.DAT"},
                      HeldCase{"SwapLastReadFile", {"swap", "1", "4", "--yes"}, "MSG/SFMSG01.LMR"},
                      HeldCase{"SwapConferenceFile", {"swap", "1", "4", "--yes"}, "SF/SFMCONF.DAT"},
                      HeldCase{
                          "SwapCircuitNetTable", {"swap", "1", "4", "--yes"}, "CN/CNCONFS.CFG"},
                      HeldCase{"SortMessageFile", {"sort", "--yes"}, "MSG/SFMSG04.HST"},
                      HeldCase{"SortConferenceFile", {"sort", "--yes"}, "SF/SFMCONF.DAT"},
                      HeldCase{"DeleteMessageFile", {"delete", "2", "--yes"}, "MSG/SFMSG03.PTR"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of a conference the change leaves alone is no business of it.
TEST(ChangeWhileANodeHoldsAFile, AFileOfAConferenceThatStaysIsLeftToTheNode) {
  CliBoard board(board_named({"Alpha", "Charlie", "Bravo", "Delta"}));
  const NodeHolds node(board.file("MSG/SFMSG01.DAT"));
  ASSERT_TRUE(node.open());
  const CommandRun run = board.run({"swap", "2", "3", "--yes"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(board.description(2), "Bravo");
}

// The board stays open after a change, as in the windows; what the change
// held is free for the nodes again, whether it was refused or made.
TEST(ChangeWhileANodeHoldsAFile, WhatTheChangeHeldIsFreeOnceItIsOver) {
  TestBoard board(named_board({"Alpha", "Bravo", "Charlie"}));
  {
    const NodeHolds node(board.message_dir() / "SFMSG03.IDX");
    ASSERT_TRUE(node.open());
    const board::SwapResult refused = board.swap(1, 3);
    EXPECT_EQ(refused.status, board::SwapStatus::kRefused);
    EXPECT_EQ(refused.obstacle, board::Obstacle::kInUse);
    EXPECT_TRUE(refused.obstacle_name.ends_with("SFMSG03.IDX")) << refused.obstacle_name;
  }
  EXPECT_EQ(first_kept_from_nodes(board.dir()), "");
  EXPECT_TRUE(board.swap(1, 3).done());
  EXPECT_EQ(first_kept_from_nodes(board.dir()), "");
  std::string why;
  EXPECT_TRUE(board_consistent(board, why)) << why;
}

mkboard::BoardSpec three_conferences() {
  mkboard::BoardSpec spec;
  for (int i = 1; i <= 3; ++i) {
    spec.conferences.push_back(
        {"Conference " + std::to_string(i), "SF" + std::to_string(i), "CN" + std::to_string(i)});
  }
  return spec;
}

// The editor's Save, with the conference file held by a node: a box says
// so, the windows stay, and nothing is written, backup included.
TEST(EditorSave, AConferenceFileANodeHoldsIsToldAndNothingIsWritten) {
  Scenario s;
  s.write_board(three_conferences());
  const std::string before = snapshot(s.dir());
  std::string shown;
  std::optional<NodeHolds> node;
  s.script()
      .then([&] {
        node.emplace(s.file("SF/SFMCONF.DAT"));
        EXPECT_TRUE(node->open());
      })
      .key(toolkit::Key::kEnter)
      .alt('e')
      .then([&] { s.session().ui.window("Main").control("SF_DATA", 100).set_text("Saved?"); })
      .alt('s')
      .key(toolkit::Key::kEnter)
      .then([&] { shown = s.screen().text(); });
  s.run();
  node.reset();
  EXPECT_NE(shown.find("Not Saved"), std::string::npos) << shown;
  EXPECT_NE(shown.find("in use by another program"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Nothing was saved."), std::string::npos) << shown;
  EXPECT_EQ(snapshot(s.dir()), before);
}

// The windows' Swap, with a message file held by a node: a box says so, the
// markers stay, and nothing is written.
TEST(WindowsSwap, AMessageFileANodeHoldsIsToldAndNothingIsWritten) {
  Scenario s;
  s.write_board(three_conferences());
  const NodeHolds node(s.file("MSG/SFMSG03.DAT"));
  ASSERT_TRUE(node.open());
  const std::string before = snapshot(s.dir());
  const auto select = [&s](int position) {
    s.script().then([&s, position] {
      s.session().ui.window("Listview").control("LISTBOX").set_list_index(position);
    });
  };
  std::string shown;
  s.script().key(toolkit::Key::kEnter);
  select(0);
  s.script().alt('s');
  select(2);
  s.script().alt('s').key(toolkit::Key::kEnter).then([&] { shown = s.screen().text(); });
  s.script().key(toolkit::Key::kEnter);
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
  EXPECT_NE(shown.find("Swap Not Done"), std::string::npos) << shown;
  EXPECT_NE(shown.find("SFMSG03.DAT"), std::string::npos) << shown;
  EXPECT_NE(shown.find("is in use by another program"), std::string::npos) << shown;
  EXPECT_EQ(snapshot(s.dir()), before);
}

// An undo while a node holds a file it would write: refused, naming it, with
// nothing written; made once the node lets go.
void expect_undo_refused_while_held(const std::filesystem::path& dir, const std::string& held) {
  const std::string before = snapshot(dir);
  {
    const NodeHolds node(dir / held);
    ASSERT_TRUE(node.open());
    const CommandRun undo = run_command({"undo", "--yes"});
    EXPECT_EQ(undo.code, 1);
    EXPECT_NE(undo.err.find(held.substr(held.find('/') + 1) +
                            " is in use by another program Nothing was changed."),
              std::string::npos)
        << undo.err;
  }
  EXPECT_EQ(snapshot(dir), before);
  const CommandRun undo = run_command({"undo", "--yes"});
  EXPECT_EQ(undo.code, 0) << undo.err;
}

TEST(UndoWhileANodeHoldsAFile, OfASwapIsRefused) {
  CliBoard board(board_named({"Alpha", "Bravo", "Charlie"}));
  ASSERT_EQ(board.run({"swap", "1", "3", "--yes"}).code, 0);
  expect_undo_refused_while_held(board.dir(), "MSG/SFMSG01.DAT");
  EXPECT_EQ(board.description(1), "Alpha");
}

TEST(UndoWhileANodeHoldsAFile, OfAnEditorSaveIsRefused) {
  Scenario s;
  s.write_board(three_conferences());
  const std::string saved_before = read_bytes(s.file("SF/SFMCONF.DAT"));
  s.script()
      .key(toolkit::Key::kEnter)
      .alt('e')
      .then([&] { s.session().ui.window("Main").control("SF_DATA", 100).set_text("Renamed"); })
      .alt('s')
      .key(toolkit::Key::kEnter)  // ARE YOU SURE? Yes
      .alt('x')                   // back to the list
      .alt('x')                   // Exit
      .key(toolkit::Key::kEnter);
  ASSERT_EQ(s.run(), 0);
  ASSERT_NE(read_bytes(s.file("SF/SFMCONF.DAT")), saved_before);
  expect_undo_refused_while_held(s.dir(), "SF/SFMCONF.DAT");
  EXPECT_EQ(read_bytes(s.file("SF/SFMCONF.DAT")), saved_before);
}

}  // namespace
}  // namespace zembra::testing
