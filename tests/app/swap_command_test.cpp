// The Swap command: markers, the question and its answers, through the list
// window as the operator drives it.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/record_files.h"
#include "support/faults.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

using toolkit::Key;

mkboard::BoardSpec board_of(int count) {
  mkboard::BoardSpec spec;
  for (int i = 1; i <= count; ++i) {
    spec.conferences.push_back({"Conference " + std::to_string(i), "SF" + std::to_string(i),
                                "CN" + std::to_string(i), /*has_hst=*/i % 2 == 1});
  }
  return spec;
}

toolkit::ControlRef listbox(Scenario& s) {
  return s.session().ui.window("Listview").control("LISTBOX");
}
std::string marker(Scenario& s, int index) {
  return s.session().ui.window("Listview").control("SWAP_ME", index).caption();
}
void select(Scenario& s, int position) {
  s.script().then([&s, position] { listbox(s).set_list_index(position); });
}

TEST(SwapCommand, YesSwapsBothConferencesAndResetsTheMarkers) {
  Scenario s;
  s.write_board(board_of(12));
  const std::string record3 = read_bytes(s.file("SF/SFMCONF.DAT")).substr(2 * 128, 128);
  std::string question;
  s.script().key(Key::kEnter);
  select(s, 2);
  s.script().alt('s').then([&] { EXPECT_EQ(marker(s, 0), listbox(s).item(2)); });
  select(s, 11);
  s.script()
      .alt('s')
      .then([&] {
        question = s.screen().text();
        EXPECT_TRUE(s.screen().contains("Are You Really Sure?"));
        EXPECT_TRUE(s.screen().contains("Are you sure to want to SWAP"));
        EXPECT_TRUE(s.screen().contains(" 3  Conference 3"));
        EXPECT_TRUE(s.screen().contains("12  Conference 12"));
      })
      .key(Key::kEnter)
      .then([&] {
        EXPECT_EQ(marker(s, 0), "SOURCE");
        EXPECT_EQ(marker(s, 1), "DESTINATION");
        EXPECT_TRUE(listbox(s).item(2).starts_with(" 3  Conference 12 "));
        EXPECT_TRUE(listbox(s).item(11).starts_with(" 12  Conference 3 "));
        EXPECT_EQ(listbox(s).list_index(), -1);
      });
  s.run();
  EXPECT_EQ(read_bytes(s.file("SF/SFMCONF.DAT")).substr(11 * 128, 128), record3);
  EXPECT_EQ(read_bytes(s.file("MSG/SFMSG12.DAT")),
            mkboard::message_file_contents(s.board().conferences[2], "DAT"));
  EXPECT_TRUE(std::filesystem::exists(s.file("MSG/SFMSG12.HST")));  // 3 had one, 12 none
  EXPECT_FALSE(std::filesystem::exists(s.file("MSG/SFMSG03.HST")));
}

// A swap made whose log line cannot be written, or whose journal's removal
// the disk did not confirm: a box says so and what it means, and the list
// window stays with the swap shown.
TEST(SwapCommand, ASwapNotRecordedOrNotConfirmedIsToldAndTheWindowsStay) {
  struct Case {
    int syncs_after;  // the failing sync, counted back from the change's last
    std::string title;
    std::string text;
  } cases[] = {
      // The log's sync is the last but one, before the backups' folder's.
      {1, "Not Recorded", "Done (swap 1 2), but not recorded."},
      // The journal's removal is synced before the record's four (the board,
      // the change's line in its folder, the folder) and the log.
      {5, "Swap Not Confirmed", "did not confirm that ZEMBRA.JNL"},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.write_board(board_of(4));
    const auto swap_1_and_2 = [&s] {
      select(s, 0);
      s.script().alt('s');
      select(s, 1);
      s.script().alt('s').key(Key::kEnter);
    };
    std::string told;
    s.script().key(Key::kEnter);
    swap_1_and_2();  // the log and the backups' folder are made
    s.script().then([] { host::arm_fault({host::FaultOp::kSync, 0}); });
    swap_1_and_2();
    s.script().then([&c] {
      const int syncs = host::fault_counter(host::FaultOp::kSync);
      host::arm_fault({host::FaultOp::kSync, syncs - c.syncs_after, host::Err::kDiskFull});
    });
    swap_1_and_2();
    s.script()
        .then([&] {
          host::disarm_faults();
          told = s.screen().text();
        })
        .key(Key::kEnter)
        .then([&] {
          EXPECT_FALSE(s.screen().contains(c.title)) << c.title;
          EXPECT_TRUE(listbox(s).item(0).starts_with(" 1  Conference 2 ")) << listbox(s).item(0);
        });
    s.run();
    EXPECT_NE(told.find(c.title), std::string::npos) << told;
    EXPECT_NE(told.find(c.text), std::string::npos) << told;
    EXPECT_EQ(read_bytes(s.file("SF/SFMCONF.DAT")).substr(0, 128),
              read_bytes(s.file("SF/ZEMBRA.BAK/000003/SFMCONF.DAT")).substr(128, 128));
  }
}

TEST(SwapCommand, NoResetsMarkersAndTouchesNothing) {
  Scenario s;
  s.write_board(board_of(4));
  const std::string before = snapshot(s.dir());
  s.script().key(Key::kEnter);
  select(s, 0);
  s.script().alt('s');
  select(s, 3);
  s.script().alt('s').key(Key::kTab).key(Key::kEnter).then([&] {
    EXPECT_EQ(marker(s, 0), "SOURCE");
    EXPECT_EQ(marker(s, 1), "DESTINATION");
    EXPECT_EQ(listbox(s).list_index(), 3);  // the list was not rebuilt
  });
  s.run();
  EXPECT_EQ(snapshot(s.dir()), before);
}

TEST(SwapCommand, TheSameLineTwiceIsRefusedAndKeepsTheSource) {
  Scenario s;
  s.write_board(board_of(3));
  std::string source;
  s.script().key(Key::kEnter);
  select(s, 1);
  s.script().alt('s').then([&] { source = marker(s, 0); });
  s.script()
      .alt('s')
      .then([&] { EXPECT_TRUE(s.screen().contains("Can't Swap then Same Message Conference!")); })
      .key(Key::kEnter)
      .then([&] {
        EXPECT_EQ(marker(s, 0), source);
        EXPECT_EQ(marker(s, 1), "DESTINATION");
      });
  select(s, 2);
  s.script().alt('s').then([&] { EXPECT_TRUE(s.screen().contains("Are You Really Sure?")); });
  s.run();
}

// Only a selected line can be chosen: Swap without one only gives the list
// the focus.
TEST(SwapCommand, NoSelectionOnlyFocusesTheList) {
  Scenario s;
  s.write_board(board_of(3));
  s.script().key(Key::kEnter).alt('s').then([&] {
    EXPECT_EQ(marker(s, 0), "SOURCE");
    EXPECT_EQ(s.session().ui.window("Listview").focused_control(), "LISTBOX");
  });
  s.run();
}

TEST(SwapCommand, EnterAndDoubleClickOnLinesAskTheQuestion) {
  Scenario s;
  s.write_board(board_of(3));
  // Inside its border the list box shows its first line on screen row 3.
  s.script().key(Key::kEnter).then([&] { listbox(s).set_focus(); }).double_click(5, 3).then([&] {
    EXPECT_EQ(marker(s, 0), listbox(s).item(0));
  });
  select(s, 2);
  s.script().key(Key::kEnter).then([&] {
    EXPECT_TRUE(s.screen().contains("Are You Really Sure?"));
    EXPECT_EQ(marker(s, 1), listbox(s).item(2));
  });
  s.run();
}

TEST(SwapCommand, AnEmptyListMarksNothing) {
  Scenario s;
  s.write_board(board_of(0));
  s.script().key(Key::kEnter).alt('s').alt('s').then([&] {
    EXPECT_EQ(marker(s, 0), "SOURCE");
    EXPECT_FALSE(s.screen().contains("Can't Swap"));
  });
  s.run();
}

TEST(SwapCommand, AMissingMessageFileRefusesTheSwapAndChangesNothing) {
  Scenario s;
  s.write_board(board_of(4));
  std::filesystem::remove(s.file("MSG/SFMSG04.IDX"));
  const std::string before = snapshot(s.dir());
  s.script().key(Key::kEnter);
  select(s, 0);
  s.script().alt('s');
  select(s, 3);
  s.script().alt('s').key(Key::kEnter).then([&] {
    EXPECT_TRUE(s.screen().contains("SFMSG04.IDX"));
  });
  s.script().key(Key::kEnter).then([&] {
    EXPECT_EQ(marker(s, 0), "SOURCE");
    EXPECT_EQ(marker(s, 1), "DESTINATION");
  });
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
  EXPECT_EQ(snapshot(s.dir()), before);
}

// Line k of the list is conference k: from line 1000 on, the first four
// characters of a line no longer hold its number.
TEST(SwapCommand, LinesFromOneThousandOnActOnTheirOwnConferences) {
  Scenario s;
  s.write_board(board_of(1001));
  std::string area_number;
  s.script().key(Key::kEnter);
  select(s, 1000);
  s.script()
      .alt('e')
      .then([&] { area_number = s.session().ui.window("Main").control("SF_DATA", 102).text(); })
      .alt('x');
  select(s, 4);
  s.script().alt('s');
  select(s, 999);
  s.script()
      .alt('s')
      .then([&] { EXPECT_TRUE(s.screen().contains(" 1000  Conference 1000")); })
      .key(Key::kEnter);
  s.run();
  EXPECT_EQ(area_number, " 1001");
  const std::string records = read_bytes(s.file("SF/SFMCONF.DAT"));
  const auto description = [&records](int n) {
    return records.substr(static_cast<std::size_t>(n - 1) * 128 + 4, 15);
  };
  EXPECT_EQ(description(5), "Conference 1000");
  EXPECT_EQ(description(1000).substr(0, 12), "Conference 5");
  EXPECT_EQ(description(100).substr(0, 14), "Conference 100");
}

// A Save rebuilds the list and clears its selection; a source chosen before
// stays, and Swap without a selected line only gives the list the focus.
TEST(SwapCommand, ASourceChosenBeforeAnEditorSaveStillSwaps) {
  Scenario s;
  s.write_board(board_of(4));
  s.script().key(Key::kEnter);
  select(s, 1);
  s.script().alt('s').alt('e').alt('s').key(Key::kEnter).alt('x').alt('s').then([&] {
    EXPECT_EQ(marker(s, 1), "DESTINATION");
    EXPECT_FALSE(s.screen().contains("Are You Really Sure?"));
  });
  select(s, 2);
  s.script()
      .alt('s')
      .then([&] { EXPECT_TRUE(s.screen().contains("Are You Really Sure?")); })
      .key(Key::kEnter)
      .then([&] {
        EXPECT_TRUE(listbox(s).item(1).starts_with(" 2  Conference 3 "));
        EXPECT_TRUE(listbox(s).item(2).starts_with(" 3  Conference 2 "));
      });
  s.run();
}

// A link planted where the backups go stops the swap before anything is
// written, and the operator is told why.
TEST(SwapCommand, APlantedBackupLinkRefusesTheSwap) {
  Scenario s;
  s.write_board(board_of(4));
  const TempDir elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.path(), s.file("SF/ZEMBRA.BAK"));
  const std::string before = snapshot(s.dir());
  s.script().key(Key::kEnter);
  select(s, 0);
  s.script().alt('s');
  select(s, 3);
  s.script().alt('s').key(Key::kEnter).then([&] {
    EXPECT_TRUE(s.screen().contains("Swap Not Done"));
    EXPECT_TRUE(s.screen().contains("No backup could be made:"));
    EXPECT_TRUE(s.screen().contains("and Zembra never writes through one."));
  });
  s.script().key(Key::kEnter).then([&] {
    EXPECT_EQ(marker(s, 0), "SOURCE");
    EXPECT_EQ(marker(s, 1), "DESTINATION");
  });
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
  EXPECT_EQ(snapshot(s.dir()), before);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

TEST(SwapCommand, KeepsAsManyBackupsAsTheSessionSays) {
  Scenario s;
  s.write_board(board_of(4));
  s.session().backups_kept = 1;
  s.script().key(Key::kEnter);
  for (int k = 0; k < 2; ++k) {
    select(s, 0);
    s.script().alt('s');
    select(s, 3);
    s.script().alt('s').key(Key::kEnter);
  }
  s.run();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(s.file("SF/ZEMBRA.BAK"))) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"000002", "ZEMBRA.ID"}));
}

}  // namespace
}  // namespace zembra::testing
