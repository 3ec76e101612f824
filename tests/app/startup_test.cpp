// Start-up, the File Locations window and the ends of a run.
#include <gtest/gtest.h>

#include "host/error.h"
#include "support/scenario.h"
#include "windows/file_locations/handlers.h"

namespace zembra::testing {
namespace {

using toolkit::Key;

// Leaves write_path_file at its default, with which write_board also writes ZCONFIG.CFG. A test
// that wants a first run, or writes its own path file, has to clear the flag before calling
// write_board.
mkboard::BoardSpec small_board(bool circuitnet = true) {
  mkboard::BoardSpec spec;
  spec.circuitnet = circuitnet;
  spec.conferences = {{"General Chat", "GEN", "CN-GEN"},
                      {"Sysop Corner", "SYS", "CN-SYS"},
                      {"Amiga Users", "AMI", "CN-AMI"}};
  return spec;
}

TEST(Startup, FirstRunAsksForPathsAndSaveFillsTheList) {
  Scenario s;
  mkboard::BoardSpec spec = small_board();
  spec.write_path_file = false;
  s.write_board(spec);
  const std::string dir = s.dir().string() + "/";
  // These flags are set inside script steps and checked after run(). A step that is never reached
  // leaves its flag false and fails the test, whereas an EXPECT inside such a step would simply
  // not run.
  bool about_seen = false, notice_seen = false, design_texts_seen = false, list_seen = false;
  s.script()
      .then([&] {
        about_seen = s.screen().contains("This Program was written by...");
        EXPECT_FALSE(s.screen().contains("File Locations"));
      })
      .key(Key::kEnter)
      .then([&] {
        notice_seen = s.screen().contains("CFG files not found, please enter information.");
      })
      .key(Key::kEnter)
      .then([&] {
        design_texts_seen = s.screen().contains("File Locations") &&
                            s.screen().contains("C:\\SF\\Message\\") && s.screen().contains("NONE");
        toolkit::WindowRef config = s.session().ui.window("Config");
        // Two of the three texts lack a closing slash on purpose, so that the saved file shows
        // which ones Save completes.
        config.control("SF_DAT").set_text(dir + "SF");
        config.control("SF_MESS").set_text(dir + "MSG/");
        config.control("CNET").set_text(dir + "CN");
      })
      .alt('s')
      .then([&] { EXPECT_TRUE(s.screen().contains("Configuration has been saved.")); })
      .key(Key::kEnter)
      .then([&] {
        const std::vector<std::string> items = s.list_lines();
        // A failed ASSERT leaves just this lambda, not the test, but that is enough to keep
        // items[0] from being read out of an empty list.
        ASSERT_EQ(items.size(), 3u);
        EXPECT_TRUE(items[0].starts_with(" 1  General Chat"));
        list_seen = s.screen().contains("Sysop Corner");
      });
  // kScriptEnded means the script ran out while windows were still open; a run that the program
  // ends itself returns 0.
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
  EXPECT_TRUE(about_seen);
  EXPECT_TRUE(notice_seen);
  EXPECT_TRUE(design_texts_seen);
  EXPECT_TRUE(list_seen);
  // SF and CN each gain a backslash, while MSG/ is kept as typed because a forward slash also
  // counts as an ending. Each path ends in CR LF, the last one included.
  EXPECT_EQ(read_bytes(s.file("ZCONFIG.CFG")),
            dir + "SF\\\r\n" + dir + "MSG/\r\n" + dir + "CN\\\r\n");
  EXPECT_TRUE(s.session().paths.circuitnet_in_use);
}

TEST(Startup, SavingTheDesignTextsWritesThirtyBytes) {
  Scenario s;
  std::string written;
  s.script()
      .key(Key::kEnter)  // About
      .key(Key::kEnter)  // CFG files not found
      .key(Key::kEnter)  // Enter in SF_DAT presses Save
      .then([&] { written = read_bytes(s.file("ZCONFIG.CFG")); })
      .key(Key::kEnter);  // saved; the list then fails on C:\SF\ and says so
  s.script().then([&] {
    EXPECT_TRUE(s.screen().contains("Configuration File not Correct!"));
    EXPECT_TRUE(s.screen().contains("Restart Program and enter correct Paths."));
  });
  s.script().key(Key::kEnter);
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(written, std::string("C:\\SF\\\r\nC:\\SF\\Message\\\r\nNONE\r\n"));
  // With two bytes of line end each, the lines take 6 + 2, 14 + 2 and 4 + 2 bytes. NONE gains no
  // backslash, or the total would be 31.
  EXPECT_EQ(written.size(), 30u);
  // The failed load deleted the path file so the next start asks again.
  EXPECT_FALSE(std::filesystem::exists(s.file("ZCONFIG.CFG")));
}

// --config FILE: the windows read, write and delete that file, and leave a
// ZCONFIG.CFG in the current directory alone.
TEST(Startup, AnotherPathFileIsReadInsteadOfZconfig) {
  Scenario s;
  mkboard::BoardSpec spec = small_board();
  spec.write_path_file = false;
  s.write_board(spec);
  std::filesystem::create_directory(s.file("boards"));
  std::string lines;
  for (const std::string& line : mkboard::path_lines(s.dir(), spec)) lines += line + "\r\n";
  write_bytes(s.file("boards/one.cfg"), lines);
  // A decoy: its paths do not lead to the scenario's board, so the three conferences expected
  // below show that the other file was read.
  write_bytes(s.file("ZCONFIG.CFG"), "C:\\OTHER\\\r\nC:\\OTHER\\\r\nNONE\r\n");
  // Has to be set before run(), since start-up looks for the path file as soon as About is closed.
  // The relative name is taken from the scenario's directory.
  s.session().path_file = "boards/one.cfg";
  std::vector<std::string> items;
  s.script().key(Key::kEnter).then([&] { items = s.list_lines(); });
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0].starts_with(" 1  General Chat"));
}

TEST(Startup, AnotherPathFileIsSavedAndDeletedInsteadOfZconfig) {
  Scenario s;
  const std::string theirs = "C:\\OTHER\\\r\nC:\\OTHER\\\r\nNONE\r\n";
  write_bytes(s.file("ZCONFIG.CFG"), theirs);
  // Just the folder is made, not the file in it: the missing file brings up the notice, and the
  // folder has to be there for Save to create the file.
  std::filesystem::create_directory(s.file("boards"));
  s.session().path_file = "boards/one.cfg";
  std::string written;
  s.script()
      .key(Key::kEnter)  // About
      .key(Key::kEnter)  // CFG files not found: boards/one.cfg is not there
      .key(Key::kEnter)  // Enter in SF_DAT presses Save
      .then([&] { written = read_bytes(s.file("boards/one.cfg")); })
      .key(Key::kEnter)   // saved; the list then fails on C:\SF\ and says so
      .key(Key::kEnter);  // and the run ends
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(written, std::string("C:\\SF\\\r\nC:\\SF\\Message\\\r\nNONE\r\n"));
  EXPECT_FALSE(std::filesystem::exists(s.file("boards/one.cfg")));
  EXPECT_EQ(read_bytes(s.file("ZCONFIG.CFG")), theirs);
}

// The first three strings are typed into the boxes and the saved_ ones are the lines expected in
// ZCONFIG.CFG; circuitnet is the expected state of circuitnet_in_use after the Save.
struct SaveCase {
  const char* name;
  std::string sf_dat, sf_mess, cnet;
  std::string saved_dat, saved_mess, saved_cnet;
  bool circuitnet;
};

class SaveRules : public ::testing::TestWithParam<SaveCase> {};

// Each case starts without a path file, types its texts into File Locations and saves. The box is
// read while the saved notice is still up, and the file and the CircuitNet flag after the run.
TEST_P(SaveRules, BackslashesAndCircuitNet) {
  const SaveCase& c = GetParam();
  Scenario s;
  mkboard::BoardSpec spec = small_board(false);
  spec.write_path_file = false;
  spec.spitfire_subdir = "";  // SFMCONF.DAT in the current directory
  s.write_board(spec);
  // Directories the CircuitNet texts name once they gain their backslash.
  std::filesystem::create_directory(s.file("none"));
  std::filesystem::create_directory(s.file(" NONE"));
  std::string box_after;
  s.script()
      .key(Key::kEnter)
      .key(Key::kEnter)
      .then([&] {
        toolkit::WindowRef config = s.session().ui.window("Config");
        config.control("SF_DAT").set_text(c.sf_dat);
        config.control("SF_MESS").set_text(c.sf_mess);
        config.control("CNET").set_text(c.cnet);
      })
      .alt('s')
      .then([&] { box_after = s.session().ui.window("Config").control("SF_DAT").text(); })
      .key(Key::kEnter);
  s.run();
  // Save puts the completed path back into the box as well as into the file, so "." has become
  // ".\" in both.
  EXPECT_EQ(box_after, c.saved_dat);
  EXPECT_EQ(read_bytes(s.file("ZCONFIG.CFG")),
            c.saved_dat + "\r\n" + c.saved_mess + "\r\n" + c.saved_cnet + "\r\n");
  EXPECT_EQ(s.session().paths.circuitnet_in_use, c.circuitnet);
}

// Gaining a backslash and turning CircuitNet on are separate decisions: NOTES is saved unchanged
// and yet counts as in use. "NONE " with a blank behind it stays off, but "none" and " NONE"
// become directory names and turn it on. An empty message path is saved as a lone backslash.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRules,
    ::testing::Values(
        SaveCase{"MissingBackslash", ".", "MSG", "NONE", ".\\", "MSG\\", "NONE", false},
        SaveCase{"KeptBackslash", "./", "MSG\\", "NONE ", "./", "MSG\\", "NONE ", false},
        SaveCase{"NotesKeepsNone", "./", "", "NOTES", "./", "\\", "NOTES", true},
        SaveCase{"LowerNoneGetsOne", "./", "MSG/", "none", "./", "MSG/", "none\\", true},
        SaveCase{"LeadingBlankNone", "./", "MSG/", " NONE", "./", "MSG/", " NONE\\", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, AbortLeavesThePathFileByteForByte) {
  Scenario s;
  s.write_board(small_board());
  // A path file with five lines: the extra two are kept until a Save.
  const std::string original = read_bytes(s.file("ZCONFIG.CFG")) + "extra 4\r\nextra 5\r\n";
  // Written before run(), so the list loads from a file with more lines than the three it needs
  // and has to accept that.
  write_bytes(s.file("ZCONFIG.CFG"), original);
  s.script()
      .key(Key::kEnter)  // About; the list opens modally
      .then([&] { s.session().ui.window("Listview").close(); })
      .then([&] {
        EXPECT_TRUE(s.screen().contains("File Locations"));
        s.session().ui.window("Config").control("SF_DAT").set_text("typed but not saved");
      })
      .alt('a')
      .then([&] { EXPECT_TRUE(s.screen().contains("Configuration not saved.")); })
      .key(Key::kEnter)
      .then([&] {
        // The list loaded again under the old paths, without "File already open".
        EXPECT_EQ(s.list_lines().size(), 3u);
        // Abort puts neither the saved path nor the design text back into the box: the typed text
        // stays there while the list runs on the old paths.
        EXPECT_EQ(s.session().ui.window("Config").control("SF_DAT").text(), "typed but not saved");
      });
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
  // Comparing the whole file also covers the two extra lines, which a rewrite from the three known
  // paths would lose.
  EXPECT_EQ(read_bytes(s.file("ZCONFIG.CFG")), original);
}

// No board is written here, so the program works on files in the scenario's own empty directory.
// The editor is opened on what the list finds there, and its Save is confirmed.
TEST(Startup, AbortWithoutAPathFileLeavesCircuitNetOff) {
  Scenario s;
  std::string id_box;
  s.script()
      .key(Key::kEnter)  // About
      .key(Key::kEnter)  // CFG files not found
      .alt('a')
      .key(Key::kEnter)  // Configuration not saved.; the list opens SFMCONF.DAT here
      .alt('e')
      .then([&] { id_box = s.session().ui.window("Main").control("SF_DATA", 1).text(); })
      .alt('s')
      .key(Key::kEnter);  // ARE YOU SURE? Yes
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
  EXPECT_FALSE(s.session().paths.circuitnet_in_use);
  EXPECT_EQ(id_box, "100");
  // One conference record is 128 bytes, so this Save left exactly one record in the file.
  EXPECT_EQ(read_bytes(s.file("SFMCONF.DAT")).size(), 128u);
  EXPECT_FALSE(std::filesystem::exists(s.file("CNCONFS.CFG")));
}

// The line is put into the path file as it stands, without passing through Save, so it shows how
// the text is judged on reading.
struct CircuitNetLine {
  const char* name;
  std::string line;
  bool in_use;
};

class ThirdPathLine : public ::testing::TestWithParam<CircuitNetLine> {};

// The first two lines lead to a real board and the third varies, so the list has its three
// conferences in each case. The board is written without CircuitNet, which makes CNCONFS.CFG in
// the current directory a sign that the run itself opened it there.
TEST_P(ThirdPathLine, DecidesCircuitNet) {
  const CircuitNetLine& c = GetParam();
  Scenario s;
  mkboard::BoardSpec spec = small_board(false);
  spec.write_path_file = false;
  s.write_board(spec);
  const std::string dir = s.dir().string() + "/";
  write_bytes(s.file("ZCONFIG.CFG"), dir + "SF/\r\n" + dir + "MSG/\r\n" + c.line + "\r\n");
  s.script().key(Key::kEnter).then([&] { EXPECT_EQ(s.list_lines().size(), 3u); });
  s.run();
  EXPECT_EQ(s.session().paths.circuitnet_in_use, c.in_use);
  // An empty third line names CNCONFS.CFG in the current directory.
  EXPECT_EQ(std::filesystem::exists(s.file("CNCONFS.CFG")), c.in_use);
}

// On reading, case and surrounding blanks do not matter, so "none" and " NONE " both mean off.
// This differs from Save, where a typed "none" gains a backslash and turns CircuitNet on. An empty
// line is not NONE and leaves it on.
INSTANTIATE_TEST_SUITE_P(Cases, ThirdPathLine,
                         ::testing::Values(CircuitNetLine{"Lower", "none", false},
                                           CircuitNetLine{"Blanks", " NONE ", false},
                                           CircuitNetLine{"Empty", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, APathFileWithTwoLinesIsInputPastEndOfFile) {
  Scenario s;
  write_bytes(s.file("ZCONFIG.CFG"), "C:\\SF\\\r\nC:\\SF\\Message\\\r\n");
  s.script().key(Key::kEnter);
  try {
    s.run();
    // Reached if run() returns normally. The error has to leave run() as an exception; it is not
    // turned into a message box as a wrong path is.
    FAIL() << "expected a run-time error";
  } catch (const host::RuntimeError& e) {
    EXPECT_EQ(e.number(), 62);
    EXPECT_EQ(e.message(), "Input past end of file");
  }
}

TEST(Startup, LoadFailureDeletesThePathFileAndEnds) {
  Scenario s;
  // The file has all three lines, so reading it succeeds and the failure comes later, when the
  // list is loaded from a directory that does not exist.
  write_bytes(s.file("ZCONFIG.CFG"), "no-such-dir/\r\nmsg/\r\nNONE\r\n");
  bool message_seen = false;
  s.script()
      .key(Key::kEnter)
      .then([&] { message_seen = s.screen().contains("Configuration File not Correct!"); })
      .key(Key::kEnter);
  // Closing the message ends the program itself, hence 0 and not kScriptEnded.
  EXPECT_EQ(s.run(), 0);
  EXPECT_TRUE(message_seen);
  EXPECT_FALSE(std::filesystem::exists(s.file("ZCONFIG.CFG")));
}

TEST(Startup, SavingAgainWhileTheListHoldsItsFilesReloadsIt) {
  Scenario s;
  mkboard::BoardSpec spec = small_board();
  spec.write_path_file = false;
  s.write_board(spec);
  const std::string dir = s.dir().string() + "/";
  s.script()
      .key(Key::kEnter)
      .key(Key::kEnter)
      .then([&] {
        toolkit::WindowRef config = s.session().ui.window("Config");
        config.control("SF_DAT").set_text(dir + "SF/");
        config.control("SF_MESS").set_text(dir + "MSG/");
        config.control("CNET").set_text("NONE");
      })
      .alt('s')
      .key(Key::kEnter)
      .then([&] {
        EXPECT_EQ(s.list_lines().size(), 3u);
        EXPECT_FALSE(s.session().paths.circuitnet_in_use);
        // The operator goes back to File Locations (the list is not modal)
        // and saves with CircuitNet turned on.
        s.session().ui.window("Config").control("CNET").set_text(dir + "CN/");
        // The handler is called directly, with 0 for Save, because the list window is in front and
        // Alt+S would reach its Swap command instead. The list still has the board's files open at
        // this moment, which is the situation under test.
        windows::file_locations::config_command_click(s.session(), 0);
      })
      .key(Key::kEnter)
      .then([&] {
        EXPECT_TRUE(s.session().paths.circuitnet_in_use);
        const std::vector<std::string> lines = s.list_lines();
        ASSERT_EQ(lines.size(), 3u);
        // The CircuitNet name ends a line just when CircuitNet is in use, so this shows that the
        // list was filled again after the second Save and not merely left standing.
        EXPECT_TRUE(lines[2].ends_with("CN-AMI"));
      });
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
}

TEST(Startup, ExitClosesFilesThanksAndWritesNothing) {
  Scenario s;
  s.write_board(small_board());
  // Taken before the run and compared after it, so a file added, removed or changed by opening the
  // board and leaving again would show.
  const std::string before = snapshot(s.dir());
  bool thanks_seen = false;
  s.script()
      .key(Key::kEnter)
      .alt('x')
      .then([&] {
        thanks_seen = s.screen().contains("Thank You for Using Zembra.") &&
                      s.screen().contains("Thanks for the Support.");
        // Checked while the thanks box is still up: the board has to be released before the box is
        // shown, not when it is closed.
        EXPECT_FALSE(s.session().board.has_value());
      })
      .key(Key::kEnter);
  EXPECT_EQ(s.run(), 0);
  EXPECT_TRUE(thanks_seen);
  EXPECT_EQ(snapshot(s.dir()), before);
}

// Closing the list brings File Locations back, so that window has to be closed in a later step.
// With no window left, run() returns 0 instead of kScriptEnded.
TEST(Startup, ClosingEveryWindowEndsTheRun) {
  Scenario s;
  s.write_board(small_board());
  s.script().key(Key::kEnter).then([&] { s.session().ui.window("Listview").close(); }).then([&] {
    s.session().ui.window("Config").close();
  });
  EXPECT_EQ(s.run(), 0);
}

}  // namespace
}  // namespace zembra::testing
