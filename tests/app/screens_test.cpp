// The real window definitions, as the operator sees them and as the handlers
// find them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/session.h"
#include "support/temp_dir.h"
#include "toolkit/scripted_backend.h"
#include "windows/about/handlers.h"
#include "windows/define_all.h"

namespace zembra::toolkit::testing {
namespace {

// The About window is at column 8, row 3; its frame's interior starts at
// screen cell (12, 6), so text line k is on row 6 + k + 1, from column 13.
int about_line_row(int k) {
  return 7 + k;
}

TEST(AboutWindow, ItsTextsAndColoursReplaceTheDesignOnesBeforeTheFirstFrame) {
  ScriptedBackend backend;
  Ui ui(backend);
  windows::about::define_window(ui);
  backend.then([&] {
    const Screen& s = backend.last_frame();
    EXPECT_TRUE(s.row_text(3).find(" Zembra ") != std::string::npos);
    EXPECT_TRUE(s.row_text(about_line_row(0)).find("This Program was written by...") !=
                std::string::npos);
    EXPECT_TRUE(s.row_text(about_line_row(2)).find("Version 1.0 30 July 1993") !=
                std::string::npos);
    EXPECT_TRUE(s.row_text(about_line_row(3)).find("FIDO ") != std::string::npos);
    EXPECT_TRUE(s.row_text(about_line_row(4)).find("CircuitNet ") != std::string::npos);
    EXPECT_TRUE(s.row_text(about_line_row(6)).find("Please Read Documenation File.") !=
                std::string::npos);
    // Line 1 alone is bright white; the rest keep light cyan on cyan; line 5
    // is blank across the frame's 53 cells.
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(k);
      int fore = -1;
      for (int col = 13; col < 13 + 53; ++col) {
        const Cell c = s.at(col, about_line_row(k));
        EXPECT_EQ(c.back, 3);
        if (k == 5) {
          EXPECT_EQ(c.ch, ' ');
        }
        if (c.ch != ' ') fore = c.fore;
      }
      if (k != 5) {
        EXPECT_EQ(fore, k == 1 ? 15 : 11);
      }
    }
  });
  backend.alt('o');  // the access key of "&OK" closes the window
  EXPECT_EQ(ui.run("About"), 0);
  EXPECT_FALSE(backend.ever_showed("About Zembra"));
  EXPECT_FALSE(backend.ever_showed("Label1"));
  EXPECT_FALSE(ui.window("About").in_being());
}

TEST(AboutWindow, OkClosesItSoThatItComesBackFromItsDefinition) {
  ScriptedBackend backend;
  Ui ui(backend);
  windows::about::define_window(ui);
  backend.then([&] { ui.window("About").control("Frame1").set_caption("changed"); });
  backend.key(Key::kEnter);
  EXPECT_EQ(ui.run("About"), 0);
  EXPECT_EQ(ui.window("About").control("Frame1").caption(), "About...");
  EXPECT_EQ(ui.window("About").caption(), "Zembra");  // its load ran again
}

// Runs checks on the real windows from a small start window of the test's
// own, so that no start-up handler runs.
class RealWindowsTest : public ::testing::Test {
 protected:
  // `after` runs once the frame that ends the checks' handler is presented.
  void run(std::function<void()> checks, std::function<void()> after = {}) {
    windows::define_all_windows(session);
    ui.define(kStart, {});
    backend.then(std::move(checks));
    if (after) backend.then(std::move(after));
    ui.run("Start");
  }
  WindowRef main() { return ui.window("Main"); }

  ScriptedBackend backend;
  Ui ui{backend};
  app::Session session{ui};

 private:
  static constexpr ControlDef kNothing[] = {{.name = "Note", .width = 1, .height = 1}};
  static constexpr WindowDef kStart{.name = "Start",
                                    .caption = "Start",
                                    .left = 0,
                                    .top = 0,
                                    .width = 10,
                                    .height = 3,
                                    .controls = kNothing};
};

TEST_F(RealWindowsTest, ControlNamesAreFoundWithoutRegardToCase) {
  run([&] {
    main().control("NET_MAIL", 1).set_selected(true);
    EXPECT_TRUE(main().control("net_mail", 1).selected());
    EXPECT_FALSE(main().control("Net_MAIL", 0).selected());
  });
}

TEST_F(RealWindowsTest, EachOptionPairIsItsOwnGroup) {
  const char* pairs[] = {"DEL_TRED", "READ_ONLY", "Net_MAIL", "MARK_SENT",
                         "MESS_ACC", "PUBLIC",    "USER_DEL", "PACK_MSG"};
  run([&] {
    main().control("READ_ONLY", 1).set_selected(true);
    for (const char* pair : pairs) {
      SCOPED_TRACE(pair);
      const bool changed = std::string(pair) == "READ_ONLY";
      EXPECT_EQ(main().control(pair, 0).selected(), !changed);
      EXPECT_EQ(main().control(pair, 1).selected(), changed);
    }
  });
}

TEST_F(RealWindowsTest, FillingTheEditorBeforeItIsShownDrawsNothingUntilShown) {
  run(
      [&] {
        main().control("SF_DATA", 100).set_text("Sysop Chat");
        EXPECT_TRUE(main().in_being());
        EXPECT_FALSE(backend.ever_showed("Sysop Chat"));
        main().show();
      },
      [&] {
        EXPECT_TRUE(backend.last_frame().contains("Description: [Sysop Chat"));
        EXPECT_TRUE(backend.last_frame().contains("SF File Areas EDITOR"));
      });
}

TEST(EditorWindow, TabOrderFollowsTheTablesAndSkipsTheDisabledBox) {
  std::vector<std::string> seen;
  const std::vector<std::string> expected = {
      "Command(3)",   "Command(1)",  "Command(0)",   "Command(2)",  "SF_DATA(101)", "DEL_TRED(0)",
      "READ_ONLY(0)", "Net_MAIL(0)", "MARK_SENT(0)", "MESS_ACC(0)", "PUBLIC(0)",    "USER_DEL(0)",
      "PACK_MSG(0)",  "SF_DATA(0)",  "SF_DATA(1)",   "SF_DATA(2)",  "SF_DATA(3)",   "SF_DATA(100)"};
  ScriptedBackend b;
  Ui u(b);
  app::Session s(u);
  windows::define_all_windows(s);
  b.then([&] {
    u.window("Main").show();
    seen.push_back(u.window("Main").focused_control());
  });
  for (std::size_t i = 0; i < expected.size(); ++i)
    b.key(Key::kTab).then([&] { seen.push_back(u.window("Main").focused_control()); });
  EXPECT_EQ(u.run("Main"), kScriptEnded);
  std::vector<std::string> all = {"SF_DATA(100)"};
  all.insert(all.end(), expected.begin(), expected.end());
  EXPECT_EQ(seen, all);
}

TEST(FileLocationsWindow, ShowsItsDesignTextsBesideFlushRightLabels) {
  // Its load looks for the path file in the current directory: use an empty one.
  zembra::testing::TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  ScriptedBackend backend;
  Ui ui(backend);
  app::Session session(ui);
  windows::define_all_windows(session);
  // About's OK, then the notice that there is no path file.
  backend.key(Key::kEnter).key(Key::kEnter).then([&] {
    const Screen& s = backend.last_frame();
    EXPECT_TRUE(s.row_text(5).find(" File Locations ") != std::string::npos);
    // Interior from (11, 6): labels end at interior column 21, the text
    // stands on the box's middle row from column 24.
    struct Row {
      int row;
      const char* label;
      const char* text;
    };
    for (const Row& r : {Row{7, "SpitFire Dir:", "C:\\SF\\"},
                         Row{10, "Spitfire Message Dir:", "C:\\SF\\Message\\"},
                         Row{13, "CircuitNet Dir:", "NONE"}}) {
      SCOPED_TRACE(r.label);
      const int label_len = static_cast<int>(std::string(r.label).size());
      EXPECT_EQ(s.at(11 + 21 - label_len + 1, r.row).ch, r.label[0]);
      EXPECT_EQ(s.at(11 + 21, r.row).ch, ':');
      EXPECT_EQ(s.at(11 + 24, r.row).ch, r.text[0]);
      EXPECT_EQ(s.at(11 + 24, r.row).fore, 11);
    }
    // "&Save" is the default button: its border is double while a text box
    // holds the focus.
    EXPECT_EQ(s.at(11 + 34, 6 + 10).ch, 0xC9);
    EXPECT_EQ(s.at(11 + 48, 6 + 10).ch, 0xDA);
    EXPECT_EQ(ui.window("Config").focused_control(), "SF_DAT");
  });
  EXPECT_EQ(ui.run("Config"), kScriptEnded);
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace zembra::toolkit::testing
