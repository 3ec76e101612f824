// zembra undo: the newest logged change put back through the same engine,
// only while the board is as that change left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "cli/fixture.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

using toolkit::Key;

// Makes a change to a board, undoes it, and compares the board's bytes with those saved
// beforehand. The changes come from the command line or from scripted window sessions, and the
// undo itself runs as a command in both cases. An undo is logged as a change with its own number,
// so a second undo reverses the first, and later numbers in the expected messages count the undos
// too. Other tests alter the board, the log or the backup folder between change and undo, and
// expect a refusal that names the reason and leaves the board alone.
mkboard::BoardSpec reversed(int count) {
  std::vector<std::string> names;
  // Adding 100 gives the names equal length, so byte order is number order. A count of 7 gives
  // Name 107 down to Name 101, the exact reverse of sorted.
  for (int i = count; i >= 1; --i) names.push_back("Name " + std::to_string(100 + i));
  mkboard::BoardSpec spec = board_named(names);
  // One conference lacks its HST file, so a change that moves it has to carry the absence of a
  // file along and the undo has to bring it back. The index needs a count of at least 2.
  spec.conferences[1].has_hst = false;
  return spec;
}

struct ChangeCase {
  const char* name;
  std::vector<std::string> args;
  std::string undone;
  std::optional<int> entries;  // CircuitNet entries; one per conference unless set
};

class UndoOfACommand : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(UndoOfACommand, ReturnsTheBoardByteForByteAndCanItselfBeUndone) {
  mkboard::BoardSpec spec = reversed(7);
  spec.circuitnet_entries = GetParam().entries;
  CliBoard board(spec);
  const std::string before = board.board_bytes();
  ASSERT_EQ(board.run(GetParam().args).code, 0);
  const std::string after = board.board_bytes();
  // Without this a command that changed nothing would pass the comparison after the undo.
  ASSERT_NE(after, before);

  const CommandRun undo = board.run({"undo", "--yes"});
  EXPECT_EQ(undo.code, 0) << undo.err;
  EXPECT_EQ(undo.out, "Undid change #1 (" + GetParam().undone + ").\n");
  EXPECT_EQ(board.board_bytes(), before);

  // The newest change is now the undo, logged as #2, so undoing again brings back the result of
  // the original command.
  const CommandRun redo = board.run({"undo", "--yes"});
  EXPECT_EQ(redo.code, 0) << redo.err;
  EXPECT_EQ(redo.out, "Undid change #2 (undo of change #1).\n");
  EXPECT_EQ(board.board_bytes(), after);
}

// The counts follow from seven conferences in reverse order. Sorting leaves the middle one at 4
// and moves six; moving 6 to 2 shifts positions 2 to 6, which is five; moving 1 to 7 shifts all
// seven.
INSTANTIATE_TEST_SUITE_P(
    Changes, UndoOfACommand,
    ::testing::Values(
        ChangeCase{"Swap", {"swap", "2", "6", "--yes"}, "swap 2 6", std::nullopt},
        ChangeCase{"Sort", {"sort", "--yes"}, "sort, 6 conferences moved", std::nullopt},
        // The swap lengthens the table to six entries; the undo cuts it back.
        ChangeCase{"SwapOnAShortTable", {"swap", "2", "6", "--yes"}, "swap 2 6", 3},
        ChangeCase{"SortOnAShortTable", {"sort", "--yes"}, "sort, 6 conferences moved", 4},
        ChangeCase{
            "MoveUp", {"move", "6", "2", "--yes"}, "move, 5 conferences moved", std::nullopt},
        ChangeCase{
            "MoveDown", {"move", "1", "7", "--yes"}, "move, 7 conferences moved", std::nullopt},
        ChangeCase{
            "MoveOnAShortTable", {"move", "6", "2", "--yes"}, "move, 5 conferences moved", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A delete takes the conference off the board, keeps its files in a folder
// of the message directory that belongs to the change, and its undo puts it
// back whole, byte for byte; the undo of that undo deletes it again.
struct DeleteCase {
  const char* name;
  int conference;
  std::optional<int> entries;
};

class DeleteAndUndo : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteAndUndo, KeepsTheFilesAndPutsTheConferenceBackWhole) {
  mkboard::BoardSpec spec = reversed(7);
  spec.circuitnet_entries = GetParam().entries;
  CliBoard board(spec);
  const std::string before = board.board_bytes();
  const std::string x = std::to_string(GetParam().conference);
  const std::string name = board.description(GetParam().conference);
  // Read before the delete, since the check below needs the old length. Table entries are 16 bytes
  // each: seven take 112 bytes and shrink to 96, while a table of five stays at 80.
  const long long table =
      static_cast<long long>(std::filesystem::file_size(board.file("CN/CNCONFS.CFG")));

  const CommandRun removed = board.run({"delete", x, "--yes"});
  ASSERT_EQ(removed.code, 0) << removed.err;
  // Seven conferences less one leaves six records of 128 bytes.
  EXPECT_EQ(std::filesystem::file_size(board.file("SF/SFMCONF.DAT")), 6u * 128u);
  // A table as long as the board is shortened with it; a shorter one keeps
  // its length.
  EXPECT_EQ(static_cast<long long>(std::filesystem::file_size(board.file("CN/CNCONFS.CFG"))),
            GetParam().entries ? table : table - 16);
  const std::filesystem::path kept = board.file("MSG/ZEMBRA.DEL/000001");
  // The file number has two digits and the zero is fixed here, so the cases must use conferences 1
  // to 9.
  const std::string stem = "SFMSG0" + x;
  EXPECT_EQ(read_bytes(kept / (stem + ".DAT")),
            mkboard::message_file_contents(spec.conferences[GetParam().conference - 1], "DAT"));
  // The names from reversed are all different, so finding the deleted one at any remaining
  // position would mean that the wrong conference went.
  for (int n = 1; n <= 6; ++n) EXPECT_NE(board.description(n), name) << n;
  EXPECT_NE(read_bytes(board.file("SF/ZEMBRA.LOG")).find("#1 delete " + x), std::string::npos);

  const CommandRun undo = board.run({"undo", "--yes"});
  EXPECT_EQ(undo.code, 0) << undo.err;
  EXPECT_EQ(undo.out, "Undid change #1 (delete of conference " + x + ").\n");
  EXPECT_EQ(board.board_bytes(), before);

  const CommandRun redo = board.run({"undo", "--yes"});
  EXPECT_EQ(redo.code, 0) << redo.err;
  // The delete was change 1 and its undo change 2, so deleting again is change 3 and keeps the
  // files in a folder of that number.
  EXPECT_TRUE(std::filesystem::exists(board.file("MSG/ZEMBRA.DEL/000003") / (stem + ".DAT")));
  EXPECT_EQ(std::filesystem::file_size(board.file("SF/SFMCONF.DAT")), 6u * 128u);
}

INSTANTIATE_TEST_SUITE_P(Conferences, DeleteAndUndo,
                         ::testing::Values(DeleteCase{"Middle", 2, std::nullopt},
                                           DeleteCase{"First", 1, std::nullopt},
                                           DeleteCase{"Last", 7, std::nullopt},
                                           DeleteCase{"OnAShortTable", 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Undo, OfAnEditorSaveReturnsTheBoardByteForByte) {
  Scenario s;
  s.write_board(reversed(3));
  const std::string before = board_bytes(s.dir());
  // The keys and steps are queued here and played by s.run() below. The windows are looked up
  // inside the steps, because they are not open yet while the script is being put together.
  s.script()
      .key(Key::kEnter)
      .then([&s] { s.session().ui.window("Listview").control("LISTBOX").set_list_index(1); })
      .alt('e')
      .then([&s] {
        s.session().ui.window("Main").control("SF_DATA", 100).set_text("Renamed");
        s.session().ui.window("Main").control("SF_DATA", 1).set_text("NEW-CN");
      })
      .alt('s')
      .key(Key::kEnter)  // ARE YOU SURE? Yes
      .alt('x')          // back to the list
      .alt('x')          // Exit
      .key(Key::kEnter);
  ASSERT_EQ(s.run(), 0);
  ASSERT_NE(board_bytes(s.dir()), before);
  // The second list line, index 1, is conference 2, and the log names it by that number.
  EXPECT_NE(read_bytes(s.file("SF/ZEMBRA.LOG")).find(" #1 save 2; token "), std::string::npos);

  const CommandRun undo = run_command({"undo", "--yes"});
  EXPECT_EQ(undo.code, 0) << undo.err;
  EXPECT_EQ(undo.out, "Undid change #1 (save of conference 2).\n");
  EXPECT_EQ(board_bytes(s.dir()), before);
}

TEST(Undo, OfAWindowsSwapReturnsTheBoardByteForByte) {
  Scenario s;
  s.write_board(reversed(4));
  const std::string before = board_bytes(s.dir());
  const auto select = [&s](int line) {
    s.script().then(
        [&s, line] { s.session().ui.window("Listview").control("LISTBOX").set_list_index(line); });
  };
  s.script().key(Key::kEnter);
  select(0);
  s.script().alt('s');
  select(3);
  // Alt+S is pressed once on each of the two lines; the Enter after the second answers the
  // question that then comes up.
  s.script().alt('s').key(Key::kEnter).alt('x').key(Key::kEnter);
  ASSERT_EQ(s.run(), 0);
  ASSERT_NE(board_bytes(s.dir()), before);

  const CommandRun undo = run_command({"undo", "--yes"});
  EXPECT_EQ(undo.code, 0) << undo.err;
  EXPECT_EQ(undo.out, "Undid change #1 (swap 1 4).\n");
  EXPECT_EQ(board_bytes(s.dir()), before);
}

struct BehindItsBack {
  const char* name;
  // Changes the board and tells what undo is to say of it.
  std::function<std::string(CliBoard&)> change;
};

// Must be called before the file is overwritten or removed, as the expected message quotes the old
// length.
std::string length_of(CliBoard& board, const std::string& name) {
  return std::to_string(read_bytes(board.file("MSG/" + name)).size()) + " bytes";
}

class ChangedSince : public ::testing::TestWithParam<BehindItsBack> {};

TEST_P(ChangedSince, RefusesTheUndoAndSaysWhatDiffers) {
  CliBoard board(reversed(5));
  ASSERT_EQ(board.run({"sort", "--yes"}).code, 0);
  // The case alters the board and returns the text the refusal must contain. The snapshot follows
  // it, so the undo has to leave the altered board as it is and not repair it.
  const std::string said = GetParam().change(board);
  const std::string changed = snapshot(board.dir());

  const CommandRun undo = board.run({"undo", "--yes"});

  EXPECT_EQ(undo.code, 1);
  // Of five conferences in reverse order the middle one is already in place, hence four moved.
  EXPECT_EQ(undo.err,
            "zembra: The last change #1 (sort, 4 conferences moved) cannot be undone: "
            "the board is no longer as it left it: " +
                said + "\n");
  EXPECT_EQ(snapshot(board.dir()), changed);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedSince,
    ::testing::Values(BehindItsBack{"ARecord",
                                    [](CliBoard& b) {
                                      std::string records = read_bytes(b.file("SF/SFMCONF.DAT"));
                                      // Flipping one bit is sure to change the byte and keeps the
                                      // file's length, so the difference lies in the content
                                      // alone. Offset 2 * 128 + 60 is inside the third record.
                                      records[2 * 128 + 60] ^= 1;
                                      write_bytes(b.file("SF/SFMCONF.DAT"), records);
                                      return "the record of conference 3 has changed";
                                    }},
                      BehindItsBack{"AnEntry",
                                    [](CliBoard& b) {
                                      std::string entries = read_bytes(b.file("CN/CNCONFS.CFG"));
                                      // Entries are 16 bytes long, so byte 19 belongs to the
                                      // second one.
                                      entries[16 + 3] ^= 1;
                                      write_bytes(b.file("CN/CNCONFS.CFG"), entries);
                                      return "the CircuitNet entry of conference 2 has changed";
                                    }},
                      BehindItsBack{"AMessageFile",
                                    [](CliBoard& b) {
                                      const std::string was = length_of(b, "SFMSG04.DAT");
                                      write_bytes(b.file("MSG/SFMSG04.DAT"), "a new message");
                                      return "SFMSG04.DAT was " + was + ", now 13 bytes";
                                    }},
                      BehindItsBack{"AMissingFile",
                                    [](CliBoard& b) {
                                      // Conference 2, the one without an HST file, was sorted to
                                      // position 4, so number 01 does have one to remove.
                                      const std::string was = length_of(b, "SFMSG01.HST");
                                      std::filesystem::remove(b.file("MSG/SFMSG01.HST"));
                                      return "SFMSG01.HST was " + was + ", now missing";
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Undo, WithNothingLoggedIsRefused) {
  CliBoard board(reversed(2));
  const std::string before = snapshot(board.dir());
  const CommandRun undo = board.run({"undo", "--yes"});
  EXPECT_EQ(undo.code, 1);
  EXPECT_EQ(undo.err, "zembra: There is no logged change to undo.\n");
  EXPECT_EQ(snapshot(board.dir()), before);
}

TEST(Undo, AsksFirstOnTheTerminal) {
  CliBoard board(reversed(3));
  ASSERT_EQ(board.run({"swap", "1", "3", "--yes"}).code, 0);
  const std::string after = board.board_bytes();
  Terminal terminal;
  terminal.input = true;
  terminal.answers = {"n"};
  const CommandRun undo = board.run({"undo"}, terminal);
  EXPECT_EQ(undo.code, 1);
  // The answer is not echoed to the error stream, so the closing message stands directly after the
  // question.
  EXPECT_EQ(undo.err, "Undo change #1 (swap 1 3)? [y/N] zembra: Nothing was changed.\n");
  EXPECT_EQ(board.board_bytes(), after);
}

// Somebody renamed ZEMBRA.LOG and ZEMBRA.BAK aside, let the sysop make a
// change, then put the old log back: its last line is change #1 as well, and
// the board is as the new #1 left it, but the folder is the new change's.
TEST(Undo, AnOldLogPutBackIsNotActedOn) {
  CliBoard board(reversed(4));
  ASSERT_EQ(board.run({"swap", "1", "2", "--yes"}).code, 0);
  std::filesystem::rename(board.file("SF/ZEMBRA.LOG"), board.file("SF/OLD.LOG"));
  std::filesystem::rename(board.file("SF/ZEMBRA.BAK"), board.file("SF/OLD.BAK"));
  // With log and backups renamed away the numbering starts again at 1, so this swap gets the same
  // number and folder name as the first.
  ASSERT_EQ(board.run({"swap", "3", "4", "--yes"}).code, 0);
  std::filesystem::rename(board.file("SF/ZEMBRA.LOG"), board.file("SF/NEW.LOG"));
  // The old log now says swap 1 2, while folder 000001 was written by swap 3 4. The CHANGE.TXT in
  // that folder gives the mismatch away.
  std::filesystem::rename(board.file("SF/OLD.LOG"), board.file("SF/ZEMBRA.LOG"));
  const std::string before = board.board_bytes();

  const CommandRun undo = board.run({"undo", "--yes"});

  EXPECT_EQ(undo.code, 1);
  EXPECT_EQ(undo.err,
            "zembra: The last change #1 (swap 1 2) cannot be undone: " + board.dir().string() +
                "/SF/ZEMBRA.BAK/000001/CHANGE.TXT records another change: the log or "
                "the backup folder was put back from another time. Nothing was "
                "undone.\n");
  EXPECT_EQ(board.board_bytes(), before);
}

TEST(Undo, OfAnOlderChangeOnceEveryLaterOneIsUndone) {
  CliBoard board(reversed(4));
  const std::string before = board.board_bytes();
  // Each swap involves position 1, so they build on one another and can be reversed only from the
  // newest back.
  for (const char* y : {"2", "3", "4"}) ASSERT_EQ(board.run({"swap", "1", y, "--yes"}).code, 0);
  struct Step {
    std::string change;
    int code;
    std::string said;
  };
  // The steps run on one board and depend on their order. Undoing #3 is logged as #4 and undoing
  // #2 as #5, which is why the second try at 2 names #5. Once 3 and 2 are undone, #1 is free to
  // go, as the undos logged after it do not stand in its way. A number is taken with or without
  // the # sign.
  const std::vector<Step> steps = {
      {"1", 1,
       "zembra: Change #1 (swap 1 2) cannot be undone: change #3 (swap 1 4) came after it and is "
       "still in force; undo that first.\n"},
      {"#3", 0, "Undid change #3 (swap 1 4).\n"},
      {"9", 1, "zembra: There is no change #9 in the log.\n"},
      {"2", 0, "Undid change #2 (swap 1 3).\n"},
      {"2", 1,
       "zembra: Change #2 (swap 1 3) cannot be undone: it has been undone already by change "
       "#5.\n"},
      {"#1", 0, "Undid change #1 (swap 1 2).\n"},
  };
  for (const Step& step : steps) {
    const CommandRun undo = board.run({"undo", step.change, "--yes"});
    EXPECT_EQ(undo.code, step.code) << step.change;
    // A successful undo reports on standard output, a refused one on standard error.
    EXPECT_EQ(step.code == 0 ? undo.out : undo.err, step.said) << step.change;
  }
  EXPECT_EQ(board.board_bytes(), before);
  // An argument that is not a number is a usage error with code 2, unlike the unknown change 9
  // above, which is refused with 1.
  EXPECT_EQ(board.run({"undo", "x1", "--yes"}).code, 2);
}

}  // namespace
}  // namespace zembra::testing
