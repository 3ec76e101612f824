#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/navigation.h"
#include "support/scenario.h"
#include "support/test_board.h"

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

bool shows(const std::string& row, const std::string& caption) {
  const std::size_t at = row.find(caption);
  return at != std::string::npos &&
         (at + caption.size() == row.size() || !std::isdigit(row[at + caption.size()]));
}

TEST(RebuildList, CountsDownWhileRemovingThenRefills) {
  Scenario s;
  mkboard::BoardSpec spec = named_board(area_names(12));
  spec.write_path_file = true;
  s.write_board(spec);
  std::size_t before = 0;
  int items = 0;
  int index = 0;
  std::string item12;
  s.script().key(toolkit::Key::kEnter).then([&] {
    s.session().ui.window("Listview").control("LISTBOX").set_list_index(4);
    before = s.script().frames().size();
    app::RebuildList(s.session());
    toolkit::ControlRef box = s.session().ui.window("Listview").control("LISTBOX");
    items = box.item_count();
    index = box.list_index();
    item12 = box.item(11).substr(0, 12);
  });
  s.run();

  std::vector<std::string> expected;
  for (int n = 12; n >= 1; --n) expected.push_back("Removing Area = " + std::to_string(n));
  expected.push_back("Zembra.");
  // Each caption is presented in turn, in this order.
  std::size_t next = 0;
  for (const std::string& row : titles(s.script(), before)) {
    if (next < expected.size() && shows(row, expected[next])) ++next;
  }
  ASSERT_EQ(next, expected.size())
      << "never shown: " << expected[std::min(next, expected.size() - 1)];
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
      app::RebuildList(s.session());
      line = s.session().ui.window("Listview").control("LISTBOX").item(0);
    });
    s.run();
    EXPECT_EQ(line, " 1  General" + std::string(33, ' ') + "SF1" + std::string(12, ' ') +
                        (circuitnet ? "SF1-CN" : ""));
  }
}

}  // namespace
}  // namespace zembra::testing
