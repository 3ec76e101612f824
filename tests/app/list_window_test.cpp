// The list window: its lines, the rebuild and Edit's choice of conference.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/record_files.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

using toolkit::Key;

toolkit::ControlRef listbox(Scenario& s) {
  return s.session().ui.window("Listview").control("LISTBOX");
}

// A line is the number between blanks, the description padded to 40, the net id padded to 15, then
// the CircuitNet id without padding. For conference 1 that is 4 + 40 + 15 + 6 = 65 characters.
TEST(ListWindow, LinesFollowTheRecordsAndCircuitNetEntries) {
  Scenario s;
  mkboard::BoardSpec spec;
  spec.conferences = {
      {"General", "GEN", "CIRCUI"}, {"Second", "S2", "X"}, {"Sysop C", "SYS", "C3"}};
  spec.circuitnet_entries = 2;  // conference 3 has no entry
  s.write_board(spec);
  std::vector<std::string> items;
  std::string caption;
  s.script().key(Key::kEnter).then([&] {
    items = s.list_lines();
    caption = s.session().ui.window("Listview").caption();
  });
  s.run();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0],
            " 1  General" + std::string(33, ' ') + "GEN" + std::string(12, ' ') + "CIRCUI");
  EXPECT_EQ(items[0].size(), 65u);
  // No entry: the CircuitNet column is empty and the line stops at 59.
  EXPECT_EQ(items[2], " 3  Sysop C" + std::string(33, ' ') + "SYS" + std::string(12, ' '));
  EXPECT_TRUE(caption.starts_with("Zembra"));
}

TEST(ListWindow, ATruncatedFileListsWholeRecordsOnly) {
  Scenario s;
  mkboard::BoardSpec spec;
  spec.circuitnet = false;
  spec.conferences = {{"One", "1", ""}, {"Two", "2", ""}};
  s.write_board(spec);
  // 300 bytes: two records and 44 bytes that are never read or written.
  std::string bytes = read_bytes(s.file("SF/SFMCONF.DAT"));
  bytes.append(44, 'x');
  // The old characters stay behind the zero length byte, so the list must go by the length and
  // show forty blanks, not "One".
  bytes[3] = 0;  // conference 1's description length byte
  write_bytes(s.file("SF/SFMCONF.DAT"), bytes);
  std::vector<std::string> items;
  s.script().key(Key::kEnter).then([&] { items = s.list_lines(); });
  s.run();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], " 1  " + std::string(40, ' ') + "1" + std::string(14, ' '));
  // Compares the whole file, the 44 odd bytes included, so listing must not have trimmed or
  // repaired anything.
  EXPECT_EQ(read_bytes(s.file("SF/SFMCONF.DAT")), bytes);
}

TEST(ListWindow, RebuildCountsDownThenSaysZembra) {
  Scenario s;
  mkboard::BoardSpec spec;
  spec.circuitnet = false;
  for (int i = 1; i <= 12; ++i) spec.conferences.push_back({"Conf " + std::to_string(i), "", ""});
  s.write_board(spec);
  std::size_t before = 0;
  s.script().key(Key::kEnter).then([&] {
    listbox(s).set_list_index(4);
    // Marks where the rebuild's frames begin, so that counts shown while the list was first loaded
    // are left out.
    before = s.script().frames().size();
    s.clock_step(3);  // every change from here on takes 3 ms
  });
  // Edit, Save, Yes: the editor's save rebuilds the list.
  s.script().alt('e').alt('s').key(Key::kEnter).then([&] {
    EXPECT_EQ(s.session().ui.window("Listview").caption(), "Zembra.");
    EXPECT_EQ(listbox(s).item_count(), 12);
    EXPECT_EQ(listbox(s).list_index(), -1);
    EXPECT_TRUE(s.screen().contains("Zembra."));
  });
  s.run();
  const std::vector<int> counts = counts_shown(s.script(), before, "Removing Area =");
  // A single count would pass the order check below without proving anything, so at least two are
  // needed.
  EXPECT_GE(counts.size(), 2u);
  // Sorted when read backwards means the counts never rise in the order shown: 12, 7, 3 passes, 3,
  // 7 does not.
  EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend()));
}

TEST(ListWindow, EditWithNoLineSelectedOpensConferenceOne) {
  Scenario s;
  mkboard::BoardSpec spec;
  spec.circuitnet = false;
  spec.conferences = {{"First", "F", ""}, {"Second", "S", ""}};
  s.write_board(spec);
  // Nothing is selected before Edit, so there is no line to take the number from and the editor
  // falls back to conference 1.
  s.script().key(Key::kEnter).alt('e').then([&] {
    EXPECT_EQ(s.session().current_conference, 1);
    EXPECT_EQ(s.session().ui.window("Main").control("SF_DATA", 100).text(), "First");
    EXPECT_TRUE(s.screen().contains("SF File Areas EDITOR"));
  });
  // Leaving the editor hides its window and brings the list back, while the program goes on
  // running.
  s.script().alt('x').then([&] {
    EXPECT_FALSE(s.session().ui.window("Main").visible());
    EXPECT_TRUE(s.screen().contains("MOVE FROM:"));
  });
  s.run();
}

}  // namespace
}  // namespace zembra::testing
