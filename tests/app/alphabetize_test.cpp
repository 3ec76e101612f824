// The AlphaBetize command as the operator sees it: the caution, the beeps,
// the progress captions and the report.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/faults.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

using toolkit::Key;

mkboard::BoardSpec named(std::vector<std::string> names) {
  mkboard::BoardSpec spec;
  int n = 0;
  for (const std::string& name : names) {
    ++n;
    spec.conferences.push_back({name, "SF" + std::to_string(n), "CN" + std::to_string(n)});
  }
  return spec;
}

std::vector<std::string> descriptions(Scenario& s) {
  toolkit::ControlRef list = s.session().ui.window("Listview").control("LISTBOX");
  std::vector<std::string> names;
  for (int i = 0; i < list.item_count(); ++i) {
    std::string line = list.item(i);
    const std::size_t start = line.find("  ") + 2;
    names.push_back(line.substr(start, 40));
    while (!names.back().empty() && names.back().back() == ' ') names.back().pop_back();
  }
  return names;
}

TEST(Alphabetize, SortsAndReportsBothTimes) {
  Scenario s;
  s.write_board(named({"zebra", "Zulu", " lead", "Apple", "App"}));
  std::string report;
  s.script()
      .key(Key::kEnter)
      .alt('a')
      .then([&] {
        EXPECT_TRUE(s.screen().contains("Caution!!!!"));
        EXPECT_TRUE(s.screen().contains("This procedure cannot be STOPPED once started."));
        EXPECT_TRUE(s.screen().contains("Do want to really want to continue?"));
        // Every step takes longer than a frame, so every caption is seen.
        s.clock_step(20);
      })
      .key(Key::kEnter)
      .then([&] {
        report = s.screen().text();
        EXPECT_EQ(s.bells(), 2);
        EXPECT_EQ(descriptions(s),
                  (std::vector<std::string>{" lead", "App", "Apple", "Zulu", "zebra"}));
      });
  s.run();
  EXPECT_NE(report.find("Conferences Have Been ReOrdered."), std::string::npos);
  EXPECT_NE(report.find("End Time     =12:34:56"), std::string::npos);
  EXPECT_NE(report.find("Start Time   =12:34:56"), std::string::npos);
  EXPECT_LT(report.find("End Time"), report.find("Start Time"));
  EXPECT_TRUE(s.script().ever_showed("Standby Sorting..."));
  EXPECT_TRUE(s.script().ever_showed("Swapping 1 to  3"));
}

TEST(Alphabetize, NoChangesNothing) {
  Scenario s;
  s.write_board(named({"B", "A"}));
  const std::string before = snapshot(s.dir());
  s.script().key(Key::kEnter).alt('a').key(Key::kTab).key(Key::kEnter);
  s.run();
  EXPECT_EQ(snapshot(s.dir()), before);
  EXPECT_EQ(s.bells(), 0);
}

TEST(Alphabetize, EmptyAndSingleBoardsStillAskBeepAndReport) {
  for (int count : {0, 1}) {
    Scenario s;
    s.write_board(
        named(count == 0 ? std::vector<std::string>{} : std::vector<std::string>{"Only"}));
    bool reported = false;
    s.script().key(Key::kEnter).alt('a').key(Key::kEnter).then([&] {
      reported = s.screen().contains("Conferences Have Been ReOrdered.");
    });
    s.run();
    EXPECT_TRUE(reported) << count;
    EXPECT_EQ(s.bells(), 2) << count;
  }
}

// The sort is one change: an exchange of its plan that could not be made
// stops the whole of it, and the board stays as it was (where the old sort
// left it partly sorted).
TEST(Alphabetize, AnExchangeThatCannotBeMadeLeavesTheBoardAsItWasAndSaysSo) {
  Scenario s;
  // C D A B needs two exchanges: 1 with 3, then 2 with 4, which cannot be
  // done because conference 4 has lost a message file.
  s.write_board(named({"C", "D", "A", "B"}));
  std::filesystem::remove(s.file("MSG/SFMSG04.PTR"));
  std::string report;
  s.script().key(Key::kEnter).alt('a').key(Key::kEnter).then([&] {
    report = s.screen().text();
    EXPECT_EQ(descriptions(s), (std::vector<std::string>{"C", "D", "A", "B"}));
  });
  s.run();
  EXPECT_EQ(report.find("Conferences Have Been ReOrdered."), std::string::npos);
  EXPECT_NE(report.find("not sorted"), std::string::npos);
  EXPECT_NE(report.find("SFMSG04.PTR"), std::string::npos);
  EXPECT_NE(report.find("Nothing was changed"), std::string::npos);
  EXPECT_EQ(read_bytes(s.file("MSG/SFMSG01.DAT")),
            mkboard::message_file_contents(s.board().conferences[0], "DAT"));
}

TEST(Alphabetize, AFailureThatCannotBePutBackSaysTheNextStartDoesIt) {
  Scenario s;
  s.write_board(named({"C", "D", "A", "B"}));
  // Under a long name every file named wraps, and the report grows taller
  // than the screen.
  const std::string messages = "messages-of-the-board-kept-in-a-directory-with-a-long-name";
  std::filesystem::rename(s.file("MSG"), s.file(messages));
  const std::string dir = s.dir().string() + "/";
  write_bytes(s.file("ZCONFIG.CFG"), dir + "SF/\r\n" + dir + messages + "/\r\n" + dir + "CN/\r\n");
  std::string report, tail;
  s.script()
      .key(Key::kEnter)
      .then([] {
        // The sixth rename of the sort fails, and so does every one after.
        host::arm_fault({host::FaultOp::kRename, 1 + 6, host::Err::kDeviceIOError, false,
                         host::FaultKind::kFailFromThenOn});
      })
      .alt('a')
      .key(Key::kEnter)
      .then([&] {
        report = s.screen().text();
        host::disarm_faults();
      })
      .key(Key::kEnd)  // the report is taller than the screen
      .then([&] { tail = s.screen().text(); });
  s.run();
  EXPECT_NE(report.find("Putting it back failed too"), std::string::npos) << report;
  EXPECT_NE((report + tail).find("the next start finishes"), std::string::npos) << report << tail;
  EXPECT_EQ((report + tail).find("ReOrdered"), std::string::npos) << report << tail;
  // Its last lines are never dropped; End brings them up when the report is
  // taller than the screen.
  EXPECT_NE(tail.find("End Time     =12:34:56"), std::string::npos) << tail;
  EXPECT_NE(tail.find("Start Time   =12:34:56"), std::string::npos) << tail;
  // The journal waits for the next start, and so does the backup.
  EXPECT_TRUE(std::filesystem::exists(s.file("SF/ZEMBRA.BAK/000001/SFMCONF.DAT")));
}

// A sort made whose log line cannot be written, or whose journal's removal
// the disk did not confirm: the report or a box after it says so, and the
// list stays with the board sorted.
TEST(Alphabetize, ASortNotRecordedOrNotConfirmedIsToldAndTheListStays) {
  // The syncs of a sort on a fresh board, counted on a twin.
  int syncs = 0;
  {
    Scenario twin;
    twin.write_board(named({"B", "A"}));
    twin.script()
        .key(Key::kEnter)
        .then([] {
          host::arm_fault({host::FaultOp::kSync, 0});
        })
        .alt('a')
        .key(Key::kEnter)
        .then([&] {
          syncs = host::fault_counter(host::FaultOp::kSync);
          host::disarm_faults();
        });
    twin.run();
  }
  struct Case {
    int syncs_after;  // the failing sync, counted back from the change's last
    std::string text;
  } cases[] = {
      // The log's sync is the last but one, before the backups' folder's.
      {1, "Done (sort, 2 conferences moved), but not recorded."},
      // The journal's removal is synced before the record's four (the board,
      // the change's line in its folder, the folder) and the log.
      {5, "did not confirm that ZEMBRA.JNL"},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.write_board(named({"B", "A"}));
    std::string told;
    s.script()
        .key(Key::kEnter)
        .then([&] {
          host::arm_fault({host::FaultOp::kSync, syncs - c.syncs_after});
        })
        .alt('a')
        .key(Key::kEnter)
        .then([&] {
          host::disarm_faults();
          told = s.screen().text();
        })
        .key(Key::kEnter)
        .then([&] {
          told += s.screen().text();
          EXPECT_EQ(descriptions(s), (std::vector<std::string>{"A", "B"}));
        });
    s.run();
    EXPECT_NE(told.find("Conferences Have Been ReOrdered."), std::string::npos) << told;
    EXPECT_NE(told.find(c.text), std::string::npos) << told;
  }
}

}  // namespace
}  // namespace zembra::testing
