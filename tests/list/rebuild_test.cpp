/*
 * Follows what the user sees while the list is rebuilt. The scripted backend keeps each presented
 * frame, so the tests can check the captions shown on the way as well as the final contents of the
 * list box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "list/all.h"
#include "support/list_board.h"

namespace zembra::testing {
namespace {

// The list window's title row of every frame from `first` on.
std::vector<std::string> titles(const toolkit::ScriptedBackend& backend, std::size_t first) {
  std::vector<std::string> rows;
  for (std::size_t i = first; i < backend.frames().size(); ++i) {
    rows.push_back(backend.frames()[i].row_text(0));
  }
  return rows;
}

// A digit right after the caption rules the row out: "Removing Area = 1" is also found in
// "Removing Area = 12", where the 2 rejects it.
bool shows(const std::string& row, const std::string& caption) {
  const std::size_t at = row.find(caption);
  return at != std::string::npos &&
         (at + caption.size() == row.size() || !std::isdigit(row[at + caption.size()]));
}

std::vector<std::string> names(int count) {
  std::vector<std::string> all;
  for (int i = 1; i <= count; ++i) all.push_back("Area " + std::to_string(i));
  return all;
}

TEST(RebuildList, CountsDownWhileRemovingThenRefills) {
  ListBoard board(named_board(names(12)));
  toolkit::ControlRef box = board.session().ui.window("Listview").control("LISTBOX");
  list::RebuildList(board.session());  // the load would have filled it
  // A row is selected first, so that the -1 at the end shows the rebuild cleared it.
  box.set_list_index(4);
  // Frames before this point belong to the first fill and are left out.
  const std::size_t before = board.backend().frames().size();

  list::RebuildList(board.session());

  std::vector<std::string> expected;
  for (int n = 12; n >= 1; --n) expected.push_back("Removing Area = " + std::to_string(n));
  expected.push_back("Zembra.");
  // Each caption is presented in turn, in this order.
  std::size_t next = 0;
  for (const std::string& row : titles(board.backend(), before)) {
    // Rows that repeat a caption or show something else are passed over. Reaching 13 means that
    // the twelve countdown captions and the final one came in order.
    if (next < expected.size() && shows(row, expected[next])) ++next;
  }
  ASSERT_EQ(next, expected.size())
      << "never shown: " << expected[std::min(next, expected.size() - 1)];
  EXPECT_EQ(board.caption(), "Zembra.");
  ASSERT_EQ(box.item_count(), 12);
  EXPECT_EQ(box.item(11).substr(0, 12), " 12  Area 12");
  EXPECT_EQ(box.list_index(), -1);
}

TEST(RebuildList, ShowsCircuitNetColumnOnlyWhenInUse) {
  for (bool circuitnet : {true, false}) {
    ListBoard board(named_board({"General"}, circuitnet));
    list::RebuildList(board.session());
    const std::string line = board.session().ui.window("Listview").control("LISTBOX").item(0);
    // The name takes 40 columns, 7 for "General" and 33 spaces, and "SF1" takes 15. The padding
    // stays when no CircuitNet name follows.
    EXPECT_EQ(line, " 1  General" + std::string(33, ' ') + "SF1" + std::string(12, ' ') +
                        (circuitnet ? "SF1-CN" : ""));
  }
}

}  // namespace
}  // namespace zembra::testing
