// zembra list: the list window's lines, or JSON, read without the lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "cli/fixture.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

// Fills up with blanks but never cuts: "SF1" at width 15 gets 12 blanks, and a text longer than
// the width stays whole.
std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

TEST(ListCommand, PrintsOneLinePerConferenceAsTheListWindowShowsIt) {
  CliBoard board(board_named({"General Chat", "Sysop"}));
  const CommandRun run = board.run({"list"});
  EXPECT_EQ(run.code, 0);
  // The number takes four columns, the description 40 and the SF net id 15, so the CircuitNet id
  // starts after 59 characters. It comes last and is not padded.
  EXPECT_EQ(run.out, " 1  " + padded("General Chat", 40) + padded("SF1", 15) + "CN1\n" + " 2  " +
                         padded("Sysop", 40) + padded("SF2", 15) + "CN2\n");
  EXPECT_EQ(run.err, "");
}

struct Shown {
  const char* name;
  bool utf8;
  // What the ten bytes of the name are expected to look like, one character for each byte.
  std::string line_start;
};

class ListedBytes : public ::testing::TestWithParam<Shown> {};

// A name holding é (0x82), a smiling face (0x01) and an escape sequence
// (0x1B "[2J" clears a terminal) never reaches the terminal raw.
TEST_P(ListedBytes, ShowAsGlyphsInUtf8AndAsPlainAsciiElsewhere) {
  // Without CircuitNet the SF net id ends the line, so nothing pads it in the expected text.
  CliBoard board(board_named({"Caf\x82 \x01\x1b[2J"}, /*circuitnet=*/false));
  Terminal terminal;
  terminal.utf8 = GetParam().utf8;
  const CommandRun run = board.run({"list"}, terminal);
  EXPECT_EQ(run.code, 0);
  // The blanks are worked out from the name's ten characters, not by padding line_start: padded
  // counts bytes, and in UTF-8 the é, the face and the arrow take more than one each, which would
  // leave the column short.
  EXPECT_EQ(run.out, " 1  " + GetParam().line_start + padded("", 40 - 10) + "SF1\n");
}

// Both cases show ten characters. The bytes 0x82, 0x01 and 0x1B become é, a face and a left arrow
// in UTF-8, and a question mark each in ASCII; the "[2J" left over is harmless text without its
// escape byte.
INSTANTIATE_TEST_SUITE_P(Locales, ListedBytes,
                         ::testing::Values(Shown{"Utf8", true, "Caf\u00e9 \u263a\u2190[2J"},
                                           Shown{"Ascii", false, "Caf? ??[2J"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListCommand, JsonHasEveryConferenceWithItsIdsAndMessageFiles) {
  mkboard::BoardSpec spec = board_named({"Caf\x82", "Sysop"});
  // The second conference gets no HST file, so its list of message files must come out one shorter
  // than the first's.
  spec.conferences[1].has_hst = false;
  CliBoard board(spec);
  const CommandRun run = board.run({"list", "--json"});
  ASSERT_EQ(run.code, 0);
  const nlohmann::json list = nlohmann::json::parse(run.out);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["number"], 1);
  EXPECT_EQ(list[0]["description"], "Caf\u00e9");
  EXPECT_EQ(list[0]["sf_net_id"], "SF1");
  EXPECT_EQ(list[0]["circuitnet_id"], "CN1");
  // JSON arrays compare in order, so the order of the extensions is checked too.
  EXPECT_EQ(list[0]["message_files"], nlohmann::json({"DAT", "PTR", "IDX", "LMR", "HST"}));
  EXPECT_EQ(list[1]["message_files"], nlohmann::json({"DAT", "PTR", "IDX", "LMR"}));
}

TEST(ListCommand, JsonWithoutCircuitNetHasNullIdsAndEscapesOutsideUtf8) {
  CliBoard board(board_named({"Caf\x82"}, /*circuitnet=*/false));
  Terminal ascii;
  ascii.utf8 = false;
  const CommandRun run = board.run({"list", "--json"}, ascii);
  ASSERT_EQ(run.code, 0);
  // Looked for in the raw text, because parsing turns the escape back into é and would hide
  // whether it was escaped.
  EXPECT_NE(run.out.find("Caf\\u00e9"), std::string::npos) << run.out;
  EXPECT_TRUE(nlohmann::json::parse(run.out)[0]["circuitnet_id"].is_null());
}

TEST(ListCommand, RunsWhileASessionHoldsTheBoardAndChangesAreRefused) {
  CliBoard board(board_named({"B", "A"}));
  // Taken before the session begins, so the comparison at the end covers the session's start as
  // well as both commands.
  const std::string before = snapshot(board.dir());
  const HeldBoard session(board.paths());

  EXPECT_EQ(board.run({"list"}).code, 0);
  const CommandRun swap = board.run({"swap", "1", "2", "--yes"});
  EXPECT_EQ(swap.code, 1);
  EXPECT_EQ(swap.err, "zembra: " + board.dir().string() +
                          "/SF/SFMCONF.DAT is in use by another Zembra (process " +
                          std::to_string(session.pid()) +
                          "). Only one Zembra at a time may work on a board.\n");
  EXPECT_EQ(snapshot(board.dir()), before);
}

struct Missing {
  const char* name;
  // May be a file or a whole directory. When it is a directory, the error still names the file
  // that was to be opened in it.
  const char* removed;  // under the board's directory
  const char* file;     // the BBS file the error names
  const char* message;
};

class MissingBoardFile : public ::testing::TestWithParam<Missing> {};

// list creates nothing: a missing file is "File not found", and a missing
// directory "Path not found", as on DOS.
TEST_P(MissingBoardFile, IsARunTimeErrorThatSaysWhatIsMissing) {
  const Missing& c = GetParam();
  CliBoard board(board_named({"A"}));
  // remove_all takes a single file as well as a directory with its contents, so both kinds of case
  // go through this line.
  std::filesystem::remove_all(board.file(c.removed));
  const CommandRun run = board.run({"list"});
  // Set apart from 1, a refusal, and 2, a usage error.
  EXPECT_EQ(run.code, 255);
  EXPECT_EQ(run.err, "zembra: " + std::string(c.message) + " in open " + board.dir().string() +
                         "/" + c.file + "\n");
  // An open that creates what it does not find would leave the file behind.
  EXPECT_FALSE(std::filesystem::exists(board.file(c.file)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingBoardFile,
    ::testing::Values(
        Missing{"ConferenceFile", "SF/SFMCONF.DAT", "SF/SFMCONF.DAT", "File not found"},
        Missing{"SpitFireDir", "SF", "SF/SFMCONF.DAT", "Path not found"},
        Missing{"CircuitNetFile", "CN/CNCONFS.CFG", "CN/CNCONFS.CFG", "File not found"},
        Missing{"CircuitNetDir", "CN", "CN/CNCONFS.CFG", "Path not found"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the directory takes no lock file of Zembra's (a board this user may
// only read), the conference file's own lock has to do; who else holds it is
// not known to be a Zembra, and is told as a process of its user.
TEST(ListCommand, ALockHeldByAnotherProgramIsToldAsAProcessOfItsUser) {
  // Only root can take on another user's identity below, and the expected message names user 0 as
  // the holder of the lock.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  CliBoard board(board_named({"B", "A"}));
  // Execute permission alone lets the other user pass through the directory to the files under it,
  // without being able to list it or write in it. The permissions it had are kept.
  std::filesystem::permissions(board.dir(),
                               std::filesystem::perms::owner_all |
                                   std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  std::filesystem::remove(board.file("SF/ZEMBRA.LCK"));
  const int fd = open(board.file("SF/SFMCONF.DAT").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // A lock may lie far past the end of the file, so these two bytes hold no data. They have to
  // overlap what Zembra locks, or the swap would find nothing in its way.
  lock.l_start = off_t{1} << 62;
  lock.l_len = 2;
  // An fcntl lock belongs to the process and is not inherited by a child, so the child below meets
  // it as another's. Closing any descriptor of this file in the parent would drop it, so nothing
  // here may open and close the conference file before the child has run.
  ASSERT_EQ(fcntl(fd, F_SETLK, &lock), 0);
  // Put together before the child starts, so that getpid gives the process holding the lock and
  // not the child.
  const std::string expected = "zembra: " + board.dir().string() +
                               "/SF/SFMCONF.DAT is locked by a process of user 0 (process " +
                               std::to_string(getpid()) +
                               "). Zembra changes nothing while it is.\n";
  // The user is changed in a child process, because the test program could not become root again
  // afterwards.
  EXPECT_EXIT(
      {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const CommandRun swap = board.run({"swap", "1", "2", "--yes"});
        _exit(swap.code == 1 && swap.err == expected ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  close(fd);
  EXPECT_FALSE(std::filesystem::exists(board.file("SF/ZEMBRA.LCK")));
}

// A link planted where a BBS file should be: another user's to a file only
// root may read, or one to nothing.
struct InspectedLink {
  const char* name;
  std::vector<std::string> args;
  const char* file;
  // The link then leads to a name that does not exist and keeps root as its owner; otherwise it
  // leads to the file and is given to user 65534.
  bool dangling;
  std::string why;
};

class InspectionThroughALink : public ::testing::TestWithParam<InspectedLink> {};

TEST_P(InspectionThroughALink, IsRefusedNamingTheFileAndShowsNothingOfIt) {
  const InspectedLink& c = GetParam();
  CliBoard board(board_named({"A", "B"}));
  const TempDir elsewhere;
  const std::filesystem::path secret = elsewhere.path() / "shadow";
  // Record-sized lines, so that read as conferences they would show.
  write_bytes(secret, std::string(4096, 'S'));
  // Root can still read the file, so the refusal the test expects has to come from the link and
  // not from the file's permissions.
  std::filesystem::permissions(secret, std::filesystem::perms::owner_read);
  const std::filesystem::path link = board.file(c.file);
  // create_symlink fails on a name that exists, so the board's own file has to go first.
  std::filesystem::remove(link);
  std::filesystem::create_symlink(c.dangling ? elsewhere.path() / "none" : secret, link);
  // A dangling link is refused even when it is root's own.
  if (!c.dangling) {
    // lchown changes the owner of the link itself, where chown would follow it and change the
    // file's. Giving a link away takes root, so these cases fail for any other user.
    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
  }

  const CommandRun run = board.run(c.args);

  EXPECT_EQ(run.code, 1);
  // Nothing may be printed before the refusal, not even part of a list.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "zembra: Permission denied in open " + link.string() + ": " + c.why + "\n");
  EXPECT_EQ(run.err.find("SSSS"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InspectionThroughALink,
    ::testing::Values(InspectedLink{"List",
                                    {"list"},
                                    "SF/SFMCONF.DAT",
                                    false,
                                    "a symbolic link of user 65534 is not followed"},
                      InspectedLink{"Json",
                                    {"list", "--json"},
                                    "CN/CNCONFS.CFG",
                                    false,
                                    "a symbolic link of user 65534 is not followed"},
                      InspectedLink{"DrySort",
                                    {"sort", "--dry-run"},
                                    "SF/SFMCONF.DAT",
                                    false,
                                    "a symbolic link of user 65534 is not followed"},
                      InspectedLink{"Check",
                                    {"check"},
                                    "CN/CNCONFS.CFG",
                                    false,
                                    "a symbolic link of user 65534 is not followed"},
                      InspectedLink{"DanglingList",
                                    {"list"},
                                    "SF/SFMCONF.DAT",
                                    true,
                                    "a symbolic link to nothing is not followed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zembra::testing
