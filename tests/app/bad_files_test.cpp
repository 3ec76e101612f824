// Damaged, odd and hostile BBS and path files: each gives a clear message or
// the run-time error it should, never a crash or a hang, and no file changes
// that the operator did not ask to change.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/path_file.h"
#include "host/error.h"
#include "support/faults.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

using toolkit::Key;

constexpr const char* kConferenceFile = "SF/SFMCONF.DAT";
constexpr const char* kCircuitNetFile = "CN/CNCONFS.CFG";
constexpr const char* kLoadFailure = "Configuration File not Correct!";

mkboard::BoardSpec three_conferences(bool circuitnet) {
  mkboard::BoardSpec spec;
  spec.circuitnet = circuitnet;
  spec.conferences = {{"General Chat", "GEN", "CN-GEN"},
                      {"Sysop Corner", "SYS", "CN-SYS"},
                      {"Amiga Users", "AMI", "CN-AMI"}};
  return spec;
}

// About, then the list; records what it shows and leaves by Exit.
std::vector<std::string> list_then_exit(Scenario& s) {
  std::vector<std::string> items;
  s.script().key(Key::kEnter).then([&] { items = s.list_lines(); }).alt('x').key(Key::kEnter);
  EXPECT_EQ(s.run(), 0);
  return items;
}

// Runs the program and gives back the run-time error that ended it.
host::RuntimeError run_error(Scenario& s) {
  try {
    const int code = s.run();
    ADD_FAILURE() << "the run ended with " << code << " instead of a run-time error";
  } catch (const host::RuntimeError& e) {
    return e;
  }
  return host::RuntimeError(host::Err::kIllegalFunctionCall, "no error");
}

void write_path_file(Scenario& s, const std::string& bytes) {
  write_bytes(s.file("ZCONFIG.CFG"), bytes);
}

std::string board_lines(Scenario& s) {
  const std::string dir = s.dir().string() + "/";
  return dir + "SF/\r\n" + dir + "MSG/\r\n" + dir + "CN/\r\n";
}

struct OddSize {
  std::size_t bytes;
  std::size_t lines;
};

class OddConferenceFile : public ::testing::TestWithParam<OddSize> {};

TEST_P(OddConferenceFile, ListsWholeRecordsOnlyAndWritesNothing) {
  Scenario s;
  s.write_board(three_conferences(true));
  const std::string full = read_bytes(s.file(kConferenceFile));
  write_bytes(s.file(kConferenceFile), full.substr(0, GetParam().bytes));
  const std::string before = snapshot(s.dir());
  const std::vector<std::string> items = list_then_exit(s);
  EXPECT_EQ(items.size(), GetParam().lines);
  if (!items.empty()) {
    EXPECT_TRUE(items[0].starts_with(" 1  General Chat"));
  }
  EXPECT_EQ(snapshot(s.dir()), before);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OddConferenceFile,
                         ::testing::Values(OddSize{1, 0}, OddSize{127, 0}, OddSize{129, 1},
                                           OddSize{300, 2}),
                         [](const auto& info) { return std::to_string(info.param.bytes); });

// Record i has the length byte i in all three texts, and characters that run
// through every byte value, control bytes included.
std::string text_field(int i, std::size_t capacity) {
  std::string field(1, static_cast<char>(i));
  for (std::size_t j = 0; j < capacity; ++j) field.push_back(static_cast<char>((i * 7 + j) & 0xFF));
  return field;
}

TEST(BadFiles, EveryLengthByteStaysWithinItsField) {
  Scenario s;
  s.write_board(three_conferences(true));
  std::string records, entries;
  for (int i = 0; i < 256; ++i) {
    std::string record(128, '\x5A');
    record.replace(3, 41, text_field(i, 40));
    record.replace(112, 16, text_field(i, 15));
    records += record;
    entries += text_field(i, 15);
  }
  write_bytes(s.file(kConferenceFile), records);
  write_bytes(s.file(kCircuitNetFile), entries);
  const std::string before = snapshot(s.dir());
  const std::vector<std::string> items = list_then_exit(s);
  ASSERT_EQ(items.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    const std::size_t name = std::min(i, 40), id = std::min(i, 15);
    const std::string number = " " + std::to_string(i + 1) + "  ";
    const std::string expected = number + text_field(i, 40).substr(1, name) +
                                 std::string(40 - name, ' ') + text_field(i, 15).substr(1, id) +
                                 std::string(15 - id, ' ') + text_field(i, 15).substr(1, id);
    EXPECT_EQ(items[i], expected) << "length byte " << i;
  }
  EXPECT_EQ(snapshot(s.dir()), before);
}

TEST(BadFiles, AsManyAs32767RecordsStillList) {
  Scenario s;
  s.write_board(three_conferences(true));
  std::filesystem::resize_file(s.file(kConferenceFile), 32767 * 128);
  const std::string before = snapshot(s.dir());
  const std::vector<std::string> items = list_then_exit(s);
  ASSERT_EQ(items.size(), 32767u);
  // Past the three real records everything reads as zeros: empty texts, and
  // no CircuitNet entry either.
  EXPECT_EQ(items.back(), " 32767  " + std::string(55, ' '));
  EXPECT_EQ(snapshot(s.dir()), before);
}

TEST(BadFiles, MoreThan32767RecordsIsOverflowAndWritesNothing) {
  Scenario s;
  s.write_board(three_conferences(false));
  // Sparse: 32768 records of zeros after the three real ones' bytes.
  std::filesystem::resize_file(s.file(kConferenceFile), 32768 * 128);
  const std::string before = snapshot(s.dir());
  s.script().key(Key::kEnter);
  const host::RuntimeError error = run_error(s);
  EXPECT_EQ(error.code(), host::Err::kOverflow);
  EXPECT_EQ(error.message(), "Overflow");
  EXPECT_FALSE(s.script().ever_showed(kLoadFailure));
  EXPECT_EQ(snapshot(s.dir()), before);
}

// A BBS file that cannot be opened at all: the list's load gives up, says so,
// deletes the path file so the next start asks again, and ends normally.
void expect_load_failure_path(Scenario& s) {
  const std::string path_file = read_bytes(s.file("ZCONFIG.CFG"));
  const std::string before = snapshot(s.dir());
  s.script()
      .key(Key::kEnter)
      .then([&] {
        EXPECT_TRUE(s.screen().contains(kLoadFailure));
        EXPECT_TRUE(s.screen().contains("Restart Program and enter correct Paths."));
      })
      .key(Key::kEnter);
  EXPECT_EQ(s.run(), 0);
  EXPECT_FALSE(std::filesystem::exists(s.file("ZCONFIG.CFG")));
  // Nothing but the path file went.
  write_path_file(s, path_file);
  EXPECT_EQ(snapshot(s.dir()), before);
}

TEST(BadFiles, AFailureToTakeTheConferenceFilesLengthTakesTheLoadFailurePath) {
  Scenario s;
  s.write_board(three_conferences(true));
  write_path_file(s, board_lines(s));
  struct Disarm {
    ~Disarm() { host::disarm_faults(); }
  } disarm;
  // The first is the path file's, looked at before it is read.
  host::arm_fault({host::FaultOp::kLength, 2, host::Err::kDeviceIOError});
  expect_load_failure_path(s);
}

// Something that cannot serve as a record file, where the board file should be.
struct NotAFile {
  const char* name;
  const char* file;
  void (*make)(const std::filesystem::path& where);
};

class BoardFileNotAFile : public ::testing::TestWithParam<NotAFile> {};

TEST_P(BoardFileNotAFile, TakesTheLoadFailurePath) {
  Scenario s;
  s.write_board(three_conferences(true));
  write_path_file(s, board_lines(s));
  std::filesystem::remove(s.file(GetParam().file));
  GetParam().make(s.file(GetParam().file));
  expect_load_failure_path(s);
}

void make_directory(const std::filesystem::path& where) {
  std::filesystem::create_directory(where);
}
void make_fifo(const std::filesystem::path& where) {
  ASSERT_EQ(mkfifo(where.c_str(), 0644), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardFileNotAFile,
    ::testing::Values(NotAFile{"ConferenceDirectory", kConferenceFile, make_directory},
                      NotAFile{"CircuitNetDirectory", kCircuitNetFile, make_directory},
                      NotAFile{"ConferenceFifo", kConferenceFile, make_fifo}),
    [](const auto& info) { return std::string(info.param.name); });

// A link where a BBS file should be, in a directory others may write to.
struct PlantedLink {
  const char* name;
  const char* file;
  bool dangling;
  bool someone_elses;  // owned by another user (needs root to arrange)
};

class BoardFileLink : public ::testing::TestWithParam<PlantedLink> {};

TEST_P(BoardFileLink, IsRefusedNamingTheFileAndNothingIsWrittenThroughIt) {
  const PlantedLink& c = GetParam();
  if (c.someone_elses && geteuid() != 0) GTEST_SKIP() << "needs root to give a link away";
  Scenario s;
  s.write_board(three_conferences(true));
  write_path_file(s, board_lines(s));
  // What the link points at: a file of root's elsewhere, or nothing at all.
  const std::filesystem::path target = s.file(c.dangling ? "victim/none" : "victim.txt");
  if (!c.dangling) write_bytes(target, "root's own file\n");
  std::filesystem::remove(s.file(c.file));
  std::filesystem::create_symlink(target, s.file(c.file));
  if (c.someone_elses) {
    ASSERT_EQ(lchown(s.file(c.file).c_str(), 65534, 65534), 0);
  }
  const std::string before = snapshot(s.dir());
  s.script()
      .key(Key::kEnter)
      .then([&] {
        EXPECT_TRUE(s.screen().contains("File Refused"));
        EXPECT_TRUE(s.screen().contains(
            std::string_view(c.file) == kConferenceFile ? "SFMCONF.DAT" : "CNCONFS.CFG"));
      })
      .key(Key::kEnter);
  EXPECT_EQ(s.run(), 1);
  EXPECT_EQ(snapshot(s.dir()), before);  // the path file stays, nothing is created
  EXPECT_FALSE(std::filesystem::exists(target.parent_path() / "none"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardFileLink,
    ::testing::Values(PlantedLink{"ConferenceLinkIntoNothing", kConferenceFile, true, false},
                      PlantedLink{"TableLinkIntoNothing", kCircuitNetFile, true, false},
                      PlantedLink{"ConferenceLinkOfAnotherUser", kConferenceFile, false, true},
                      PlantedLink{"TableLinkOfAnotherUser", kCircuitNetFile, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadFiles, ALinkOfOurOwnToARealFileIsFollowed) {
  Scenario s;
  s.write_board(three_conferences(true));
  write_path_file(s, board_lines(s));
  std::filesystem::rename(s.file(kConferenceFile), s.file("SFMCONF.real"));
  std::filesystem::create_symlink(s.file("SFMCONF.real"), s.file(kConferenceFile));
  std::vector<std::string> items = list_then_exit(s);
  EXPECT_EQ(items.size(), 3u);
}

// File permissions do not bind root, so as root such a case runs in a child
// process that has given up root for an unprivileged user.
void as_unprivileged_user(const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  EXPECT_EXIT(
      {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        // The build tree may be closed to that user; the scenario changes
        // back to this directory when it ends.
        if (chdir("/") != 0) _exit(3);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(BadFiles, UnreadableConferenceFileTakesTheLoadFailurePath) {
  as_unprivileged_user([] {
    Scenario s;
    s.write_board(three_conferences(true));
    write_path_file(s, board_lines(s));
    // snapshot() could not read the file once it is unreadable; keep its bytes.
    const std::string bytes = read_bytes(s.file(kConferenceFile));
    std::filesystem::permissions(s.file(kConferenceFile), std::filesystem::perms::none);
    ASSERT_NE(access(s.file(kConferenceFile).c_str(), R_OK), 0);
    s.script()
        .key(Key::kEnter)
        .then([&] { EXPECT_TRUE(s.screen().contains(kLoadFailure)); })
        .key(Key::kEnter);
    EXPECT_EQ(s.run(), 0);
    EXPECT_FALSE(std::filesystem::exists(s.file("ZCONFIG.CFG")));
    std::filesystem::permissions(s.file(kConferenceFile), std::filesystem::perms::owner_read);
    EXPECT_EQ(read_bytes(s.file(kConferenceFile)), bytes);
  });
}

TEST(BadFiles, ReadOnlyConferenceFileIsListedAndTheFirstWriteFails) {
  as_unprivileged_user([] {
    Scenario s;
    s.write_board(three_conferences(true));
    std::filesystem::permissions(s.file(kConferenceFile), std::filesystem::perms::owner_read);
    ASSERT_NE(access(s.file(kConferenceFile).c_str(), W_OK), 0);
    const std::string before = snapshot(s.dir());
    std::size_t listed = 0;
    // Edit, Save, Yes: the editor's save is the first write.
    s.script().key(Key::kEnter).then([&] { listed = s.list_lines().size(); });
    s.script().alt('e').alt('s').key(Key::kEnter);
    const host::RuntimeError error = run_error(s);
    EXPECT_EQ(listed, 3u);
    EXPECT_EQ(error.code(), host::Err::kPermissionDenied);
    EXPECT_EQ(snapshot(s.dir()), before);
  });
}

TEST(BadFiles, AReadOnlyConferenceFileRefusesASwapAndLeavesNoJournal) {
  as_unprivileged_user([] {
    Scenario s;
    s.write_board(three_conferences(true));
    std::filesystem::permissions(s.file(kConferenceFile), std::filesystem::perms::owner_read);
    const std::string before = snapshot(s.dir());
    std::string shown;
    s.script()
        .key(Key::kEnter)
        .then([&] { s.session().ui.window("Listview").control("LISTBOX").set_list_index(0); })
        .alt('s')
        .then([&] { s.session().ui.window("Listview").control("LISTBOX").set_list_index(2); })
        .alt('s')
        .type("y")
        .then([&] { shown = s.screen().text(); })
        .key(Key::kEnter)
        .alt('x')
        .key(Key::kEnter);
    s.run();
    EXPECT_NE(shown.find("Swap Not Done"), std::string::npos) << shown;
    EXPECT_NE(shown.find("cannot be written"), std::string::npos) << shown;
    EXPECT_EQ(snapshot(s.dir()), before);
  });
}

TEST(BadFiles, NulBytesInThePathFileAreDropped) {
  Scenario s;
  s.write_board(three_conferences(true));
  std::string lines(1, '\0');
  for (const char c : board_lines(s)) {
    lines += c;
    if (c == '/') lines += '\0';
  }
  write_path_file(s, lines);
  const std::string before = snapshot(s.dir());
  EXPECT_EQ(list_then_exit(s).size(), 3u);
  EXPECT_EQ(s.session().paths.spitfire_dir, s.dir().string() + "/SF/");
  EXPECT_EQ(snapshot(s.dir()), before);
}

struct ShortPathFile {
  const char* name;
  std::string bytes;
};

class PathFileOfFewerThanThreeLines : public ::testing::TestWithParam<ShortPathFile> {};

TEST_P(PathFileOfFewerThanThreeLines, IsInputPastEndOfFile) {
  Scenario s;
  s.write_board(three_conferences(true));
  write_path_file(s, GetParam().bytes);
  const std::string before = snapshot(s.dir());
  s.script().key(Key::kEnter);
  const host::RuntimeError error = run_error(s);
  EXPECT_EQ(error.number(), 62);
  EXPECT_EQ(error.message(), "Input past end of file");
  EXPECT_EQ(snapshot(s.dir()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathFileOfFewerThanThreeLines,
                         ::testing::Values(
                             // The byte 26 ends the file, so line 2 is "C:" and there is no line 3.
                             ShortPathFile{"EndOfFileByteInLineTwo",
                                           "C:\\SF\\\r\nC:\x1a\\MSG\\\r\nNONE\r\n"},
                             // Lone line feeds stay inside the line: one line in all.
                             ShortPathFile{"LoneLineFeeds", "a\nb\nc\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadFiles, ALongFourthLineIsIgnored) {
  Scenario s;
  s.write_board(three_conferences(true));
  // As long as a path file may be in all.
  const std::string lines = board_lines(s);
  write_path_file(s,
                  lines + std::string(board::kPathFileMostBytes - lines.size() - 2, 'x') + "\r\n");
  const std::string before = snapshot(s.dir());
  EXPECT_EQ(list_then_exit(s).size(), 3u);
  EXPECT_EQ(snapshot(s.dir()), before);
}

TEST(BadFiles, AVeryLongDirectoryLineTakesTheLoadFailurePath) {
  Scenario s;
  s.write_board(three_conferences(true));
  const std::string dir = s.dir().string() + "/";
  write_path_file(s, std::string(6 * 1024, 'x') + "/\r\n" + dir + "MSG/\r\n" + dir + "CN/\r\n");
  expect_load_failure_path(s);
}

// A path file longer than any of ours, or a stranger's link in its place,
// ends the start at once with the error naming it, before anything of it is
// read or shown.
TEST(BadFiles, APlantedPathFileEndsTheStartNamingIt) {
  for (const bool link : {false, true}) {
    Scenario s;
    s.write_board(three_conferences(true));
    if (link) {
      write_bytes(s.file("shadow"), "SECRET\r\n");
      std::filesystem::permissions(s.file("shadow"), std::filesystem::perms::owner_read);
      std::filesystem::remove(s.file("ZCONFIG.CFG"));
      std::filesystem::create_symlink(s.file("shadow"), s.file("ZCONFIG.CFG"));
      ASSERT_EQ(lchown(s.file("ZCONFIG.CFG").c_str(), 65534, 65534), 0);
    } else {
      write_path_file(s, board_lines(s));
      std::filesystem::resize_file(s.file("ZCONFIG.CFG"), std::uintmax_t{64} << 30);
    }
    s.script().key(Key::kEnter);
    const host::RuntimeError error = run_error(s);
    EXPECT_EQ(std::string(error.what()),
              link ? "Permission denied in open ZCONFIG.CFG: a symbolic link of user 65534 is "
                     "not followed"
                   : "Path/File access error in open ZCONFIG.CFG: longer than 8192 bytes");
  }
}

TEST(BadFiles, ADirectoryNamedLikeThePathFileDoesNotCount) {
  Scenario s;
  mkboard::BoardSpec spec = three_conferences(true);
  spec.write_path_file = false;
  s.write_board(spec);
  std::filesystem::create_directory(s.file("ZCONFIG.CFG"));
  const std::string before = snapshot(s.dir());
  bool asked = false, config_shown = false;
  s.script()
      .key(Key::kEnter)
      .then([&] { asked = s.screen().contains("CFG files not found, please enter information."); })
      .key(Key::kEnter)
      .then([&] { config_shown = s.screen().contains("File Locations"); });
  EXPECT_EQ(s.run(), toolkit::kScriptEnded);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(config_shown);
  EXPECT_EQ(snapshot(s.dir()), before);
}

TEST(BadFiles, SavingOverADirectoryNamedLikeThePathFileFailsBeforeSaying) {
  Scenario s;
  mkboard::BoardSpec spec = three_conferences(true);
  spec.write_path_file = false;
  s.write_board(spec);
  std::filesystem::create_directory(s.file("ZCONFIG.CFG"));
  const std::string before = snapshot(s.dir());
  s.script().key(Key::kEnter).key(Key::kEnter).alt('s');
  EXPECT_EQ(run_error(s).code(), host::Err::kPathFileAccessError);
  EXPECT_FALSE(s.script().ever_showed("Configuration has been saved."));
  EXPECT_TRUE(std::filesystem::is_directory(s.file("ZCONFIG.CFG")));
  EXPECT_EQ(snapshot(s.dir()), before);
}

}  // namespace
}  // namespace zembra::testing
