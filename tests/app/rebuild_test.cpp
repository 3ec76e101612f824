/*
 * Rebuilds the conference list inside a running scenario and checks both the finished lines and
 * the frames drawn on the way. Steps queued on the script take effect during run(), so they store
 * what they see in locals that are checked once run() has returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/scenario.h"
#include "support/test_board.h"
#include "windows/conference_list/fill.h"

namespace zembra::testing {
namespace {

TEST(RebuildList, CountsDownWhileRemovingThenRefills) {
  Scenario s;
  mkboard::BoardSpec spec = named_board(area_names(12));
  spec.write_path_file = true;
  s.write_board(spec);
  std::size_t before = 0;
  std::size_t during = 0;
  std::int64_t elapsed = 0;
  int items = 0;
  int index = 0;
  std::string item12;
  s.script()
      .key(toolkit::Key::kEnter)
      .then([&] {
        // Selecting a line first gives the final check for -1 its meaning: the rebuild has to
        // clear this selection.
        s.session().ui.window("Listview").control("LISTBOX").set_list_index(4);
        before = s.script().frames().size();
        const std::int64_t start = s.clock_ms();
        s.clock_step(4);  // each change of the rebuild takes 4 ms
        windows::conference_list::RebuildList(s.session());
        s.clock_step(0);
        elapsed = s.clock_ms() - start;
        during = s.script().frames().size() - before;
        toolkit::ControlRef box = s.session().ui.window("Listview").control("LISTBOX");
        items = box.item_count();
        index = box.list_index();
        item12 = box.item(11).substr(0, 12);
      })
      .then([&] {
        // The frame once the rebuild is over shows it exactly.
        EXPECT_TRUE(s.screen().row_text(0).find("Zembra.") != std::string::npos);
        EXPECT_TRUE(s.screen().contains(" 1  Area 1 "));
      });
  s.run();

  // The count is seen going down from 12 towards 1, at the terminal's pace
  // of about 60 frames a second.
  const std::vector<int> counts = counts_shown(s.script(), before, "Removing Area =");
  ASSERT_GE(counts.size(), 2u);
  // Read from the back the counts may not fall, so from the front they may not rise; equal
  // neighbours pass.
  EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend()));
  EXPECT_LE(counts.front(), 12);
  EXPECT_GE(counts.back(), 1);
  // Integer division rounds down and the 1 allows for a first frame: 100 ms would permit 6 + 1 = 7
  // frames.
  EXPECT_LE(during, static_cast<std::size_t>(elapsed * 60 / 1000 + 1));
  ASSERT_EQ(items, 12);
  EXPECT_EQ(item12, " 12  Area 12");
  EXPECT_EQ(index, -1);
}

TEST(RebuildList, ShowsCircuitNetColumnOnlyWhenInUse) {
  for (bool circuitnet : {true, false}) {
    Scenario s;
    mkboard::BoardSpec spec = named_board({"General"}, circuitnet);
    spec.write_path_file = true;
    s.write_board(spec);
    std::string line;
    s.script().key(toolkit::Key::kEnter).then([&] {
      windows::conference_list::RebuildList(s.session());
      line = s.session().ui.window("Listview").control("LISTBOX").item(0);
    });
    s.run();
    // The name column starts at offset 4, so " 1  General" is 11 characters; 33 blanks put SF1 at
    // offset 44 and 12 more put SF1-CN at 59. Without CircuitNet those last 12 blanks still end
    // the line.
    EXPECT_EQ(line, " 1  General" + std::string(33, ' ') + "SF1" + std::string(12, ' ') +
                        (circuitnet ? "SF1-CN" : ""));
  }
}

}  // namespace
}  // namespace zembra::testing
