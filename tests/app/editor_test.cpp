// The conference editor: showing, stepping and saving one conference.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "board/conference_record.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

using toolkit::Key;

// Names count from 1, so conference n holds "Conference n", "SFn" and "CNn" and a test can tell
// which record it is looking at. A count of 0 gives a board with no conferences.
mkboard::BoardSpec board_of(int count, bool circuitnet = true) {
  mkboard::BoardSpec spec;
  spec.circuitnet = circuitnet;
  for (int i = 1; i <= count; ++i) {
    spec.conferences.push_back(
        {"Conference " + std::to_string(i), "SF" + std::to_string(i), "CN" + std::to_string(i)});
  }
  return spec;
}

// One element of the editor's SF_DATA control array. The tests here use 0 for the net id, 1 for
// the CircuitNet id, 2 for days to hold, 3 for max lines, 100 for the description, 101 for the
// security level and 102 for the conference number.
toolkit::ControlRef box(Scenario& s, int index) {
  return s.session().ui.window("Main").control("SF_DATA", index);
}

// Reads the file afresh on each call, so it gives what was really saved and not what the session
// holds. n counts from 1 and the file must hold at least n records: record 3 is the 128 bytes from
// offset 256.
board::ConferenceRecord record_in_file(Scenario& s, int n) {
  const std::string bytes = read_bytes(s.file("SF/SFMCONF.DAT"));
  board::ConferenceRecord record;
  std::copy_n(bytes.begin() + (n - 1) * 128, 128, record.bytes.begin());
  return record;
}

// Opens conference n in the editor, lets `edit` change the controls, then
// Save and Yes.
void edit_and_save(Scenario& s, int n, std::function<void()> edit) {
  // This only queues the steps; they happen when the caller runs the scenario. Whatever `edit`
  // captures by reference must therefore live until then, and steps queued by the caller
  // afterwards happen after the Yes. List indexes count from 0, hence n - 1.
  s.script()
      .key(Key::kEnter)
      .then([&s, n] { s.session().ui.window("Listview").control("LISTBOX").set_list_index(n - 1); })
      .alt('e')
      .then(std::move(edit))
      .alt('s')
      .then([&s] { EXPECT_TRUE(s.screen().contains("ARE YOU SURE?")); })
      .key(Key::kEnter);
}

// One typed text, the number the record must hold after the save, and the text the box must show
// then. The two can differ, and `field` is the record's getter to compare with.
struct NumberCase {
  const char* name;
  int box;
  std::string typed;
  std::int16_t (board::ConferenceRecord::*field)() const;
  std::int16_t saved;
  std::string box_after;
};

class SavedNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SavedNumbers, FollowTheNumberRule) {
  const NumberCase& c = GetParam();
  Scenario s;
  s.write_board(board_of(3));
  std::string box_after;
  edit_and_save(s, 2, [&] { box(s, c.box).set_text(c.typed); });
  // Queued behind the final Enter, so it reads the box after the save has had its chance to
  // rewrite it.
  s.script().then([&] { box_after = box(s, c.box).text(); });
  s.run();
  EXPECT_EQ((record_in_file(s, 2).*c.field)(), c.saved);
  EXPECT_EQ(box_after, c.box_after);
}

using R = board::ConferenceRecord;
// A half goes to the even neighbour: 12.5 is saved as 12, 13.5 as 14. Max lines is held to 99 from
// above only, so 150 becomes 99 while -3 stays. The box is rewritten in the max lines cases that
// end at 99; elsewhere it keeps the typed text, even "abc", which is saved as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedNumbers,
    ::testing::Values(NumberCase{"MaxLines150", 3, "150", &R::max_lines, 99, "99"},
                      NumberCase{"MaxLines99_5", 3, "99.5", &R::max_lines, 99, "99"},
                      NumberCase{"MaxLines99", 3, "99", &R::max_lines, 99, "99"},
                      NumberCase{"MaxLinesNegative", 3, "-3", &R::max_lines, -3, "-3"},
                      NumberCase{"DaysHalfDown", 2, "12.5", &R::days_to_hold, 12, "12.5"},
                      NumberCase{"DaysHalfUp", 2, "13.5", &R::days_to_hold, 14, "13.5"},
                      NumberCase{"BlankBetweenDigits", 101, "1 2", &R::security_level, 12, "1 2"},
                      NumberCase{"NotANumber", 101, "abc", &R::security_level, 0, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Editor, TextsAreTrimmedCutAndPadded) {
  Scenario s;
  s.write_board(board_of(3));
  const std::string forty_five(45, 'd');
  edit_and_save(s, 1, [&] {
    box(s, 100).set_text("  Sysop Chat  ");
    box(s, 0).set_text(" ab");
    box(s, 1).set_text(forty_five.substr(0, 20));
  });
  s.run();
  const board::ConferenceRecord record = record_in_file(s, 1);
  // Byte 3 is the description's length and its forty characters follow. The trimmed "Sysop Chat"
  // has 10, so 30 blanks fill the rest.
  EXPECT_EQ(record.bytes[3], 10);
  EXPECT_EQ(std::string(record.bytes.begin() + 4, record.bytes.begin() + 44),
            "Sysop Chat" + std::string(30, ' '));
  EXPECT_EQ(record.sf_net_id(), "ab");
  EXPECT_EQ(record.bytes[112], 2);
  const std::string table = read_bytes(s.file("CN/CNCONFS.CFG"));
  // A table entry takes 16 bytes, a length byte and 15 characters, so the twenty typed letters are
  // cut to 15 and the length says 15 too.
  EXPECT_EQ(table.substr(0, 16), "\x0f" + forty_five.substr(0, 15));
}

TEST(Editor, ALongDescriptionKeepsItsFirstForty) {
  Scenario s;
  s.write_board(board_of(1));
  std::string typed;
  // The letters run through the alphabet so that the kept part can be recognised: the first forty
  // begin with A, the last forty would begin with F.
  for (int i = 0; i < 45; ++i) typed.push_back(static_cast<char>('A' + i % 26));
  edit_and_save(s, 1, [&] { box(s, 100).set_text(typed); });
  s.run();
  EXPECT_EQ(record_in_file(s, 1).description(), typed.substr(0, 40));
  EXPECT_EQ(record_in_file(s, 1).bytes[3], 40);
}

TEST(Editor, SaveNormalisesFlagsAndKeepsUninterpretedBytes) {
  Scenario s;
  s.write_board(board_of(5, /*circuitnet=*/false));
  std::string bytes = read_bytes(s.file("SF/SFMCONF.DAT"));
  // Record 5 starts at offset 4 * 128 = 512. The flag value 7 is neither 0 nor 1; the editor must
  // show it as No and save it as 0, while the 1 in the next flag survives.
  bytes[4 * 128 + R::kReadOnly] = 7;
  bytes[4 * 128 + R::kPublicOnly] = 1;
  write_bytes(s.file("SF/SFMCONF.DAT"), bytes);
  const board::ConferenceRecord before = record_in_file(s, 5);
  // Taken before the run, to show that saving a conference leaves the message directory as it was.
  const std::string others = snapshot(s.dir() / "MSG");
  bool read_only_no = false;
  std::string line5;
  edit_and_save(s, 5, [&] {
    read_only_no = s.session().ui.window("Main").control("READ_ONLY", 1).selected();
    box(s, 100).set_text("Renamed Five");
    box(s, 0).set_text("NEW5");
  });
  s.script().then([&] { line5 = s.session().ui.window("Listview").control("LISTBOX").item(4); });
  s.run();
  EXPECT_TRUE(read_only_no);
  const board::ConferenceRecord after = record_in_file(s, 5);
  EXPECT_EQ(after.bytes[R::kReadOnly], 0);
  EXPECT_EQ(after.bytes[R::kPublicOnly], 1);
  // Byte 2 and bytes 54 to 109 have no box in this test's edit, so the save has to carry them over
  // from the old record unchanged.
  EXPECT_EQ(after.bytes[2], before.bytes[2]);
  EXPECT_TRUE(
      std::equal(after.bytes.begin() + 54, after.bytes.begin() + 110, before.bytes.begin() + 54));
  EXPECT_EQ(line5, " 5  Renamed Five" + std::string(28, ' ') + "NEW5" + std::string(11, ' '));
  // Without CircuitNet only SFMCONF.DAT changed.
  EXPECT_FALSE(std::filesystem::exists(s.file("CN/CNCONFS.CFG")));
  EXPECT_EQ(snapshot(s.dir() / "MSG"), others);
}

TEST(Editor, BackAndNextStopAtTheEndsAndDropUnsavedChanges) {
  Scenario s;
  s.write_board(board_of(3));
  s.script()
      .key(Key::kEnter)
      .alt('e')
      .then([&] { box(s, 100).set_text("not saved"); })
      .alt('b')
      .then([&] { EXPECT_TRUE(s.screen().contains("First Record")); })
      .key(Key::kEnter)
      .then([&] {
        // Back on conference 1 keeps the number but loads the record again, which is why the
        // stored description replaces "not saved". The two Next steps below then lead from 1 to 3.
        EXPECT_EQ(s.session().current_conference, 1);
        EXPECT_EQ(box(s, 100).text(), "Conference 1");
      })
      .alt('n')
      .alt('n')
      .then([&] { EXPECT_EQ(box(s, 102).text(), " 3"); })
      .alt('n')
      .then([&] { EXPECT_TRUE(s.screen().contains("Last Record")); })
      .key(Key::kEnter)
      .then([&] {
        EXPECT_EQ(s.session().current_conference, 3);
        EXPECT_EQ(box(s, 1).text(), "CN3");
      })
      .alt('x')
      .then([&] { EXPECT_EQ(box(s, 100).text(), "Conference 3"); });
  s.run();
}

TEST(Editor, NextOnTheLastOfTheLargestBoardSaysLastRecord) {
  Scenario s;
  s.write_board(board_of(1));
  // The added bytes read as zeros, giving records with empty texts up to number 32767, the largest
  // a signed 16-bit number can hold. Next must stop there, since one step more would not fit.
  std::filesystem::resize_file(s.file("SF/SFMCONF.DAT"), 32767 * 128);
  bool last_record_seen = false;
  s.script()
      .key(Key::kEnter)
      .key(Key::kEnd)
      .alt('e')
      .then([&] { EXPECT_EQ(box(s, 102).text(), " 32767"); })
      .alt('n')
      .then([&] { last_record_seen = s.screen().contains("Last Record"); })
      .key(Key::kEnter)
      .then([&] {
        EXPECT_EQ(s.session().current_conference, 32767);
        EXPECT_EQ(box(s, 102).text(), " 32767");
      });
  // The script runs out with the program still open, so the run gives this code and not an exit
  // code.
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
  EXPECT_TRUE(last_record_seen);
}

TEST(Editor, AnOutOfRangeNumberSavesNothingAndSaysWhich) {
  Scenario s;
  s.write_board(board_of(2));
  const std::string before = snapshot(s.dir());
  // 40000 is above 32767, the most the record's 16-bit field can hold, so the save must be refused
  // as a whole. The editor stays open with the typed text, ready to be corrected.
  edit_and_save(s, 2, [&] { box(s, 2).set_text("40000"); });
  s.script()
      .then([&] { EXPECT_TRUE(s.screen().contains("Days to Hold")); })
      .key(Key::kEnter)
      .then([&] {
        EXPECT_TRUE(s.session().ui.window("Main").visible());
        EXPECT_EQ(box(s, 2).text(), "40000");
      });
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
  EXPECT_EQ(snapshot(s.dir()), before);
}

TEST(Editor, AnEmptyFileOpensConferenceOneAndNeverRecordZero) {
  Scenario s;
  s.write_board(board_of(0));
  s.script()
      .key(Key::kEnter)
      .alt('e')
      .then([&] {
        // With no record to load, the texts are empty and the number is still 1. Next and Back
        // both answer with their end message and leave the number there.
        EXPECT_EQ(box(s, 100).text(), "");
        EXPECT_EQ(box(s, 102).text(), " 1");
      })
      .alt('n')
      .key(Key::kEnter)  // Last Record
      .alt('b')
      .key(Key::kEnter)  // First Record
      .then([&] { EXPECT_EQ(s.session().current_conference, 1); });
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
}

TEST(Editor, WithoutCircuitNetTheIdBoxKeepsItsText) {
  Scenario s;
  s.write_board(board_of(2, /*circuitnet=*/false));
  // The record's own id would be "CN1"; without CircuitNet the box is not filled from the board
  // and still shows the text it had before.
  s.script().key(Key::kEnter).alt('e').then([&] { EXPECT_EQ(box(s, 1).text(), "100"); });
  s.run();
}

}  // namespace
}  // namespace zembra::testing
