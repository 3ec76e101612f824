// The command line itself: usage errors, the path file, and what opening a
// board for a change does first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "board/board.h"
#include "board/swap.h"
#include "cli/fixture.h"
#include "cli/run.h"
#include "support/faults.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

struct Usage {
  const char* name;
  std::vector<std::string> args;
  std::string said;  // the start of the complaint
};

class UsageError : public ::testing::TestWithParam<Usage> {};

// Exit 2 is for a command that was put wrongly, apart from the exit 1 of a change that was
// refused. Complaints go to standard error, and standard output stays empty for whoever reads it.
TEST_P(UsageError, IsExitTwoAndChangesNothing) {
  CliBoard board(board_named({"A", "B"}));
  const std::string before = snapshot(board.dir());
  const CommandRun run = board.run(GetParam().args);
  EXPECT_EQ(run.code, 2);
  EXPECT_TRUE(run.err.starts_with("zembra: " + GetParam().said)) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(snapshot(board.dir()), before);
}

// Some of these fail while the arguments are parsed, others only once the board has been counted:
// "swap 1 3" is well formed, but the board has two conferences. Both kinds end in exit 2. The
// cases with --yes leave no question open that could be complained of instead.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageError,
    ::testing::Values(
        Usage{"NoCommand", {}, "A subcommand is required"},
        Usage{"UnknownCommand", {"frobnicate"}, "A subcommand is required"},
        Usage{"SwapOfOne", {"swap", "1"}, "Y is required"},
        Usage{"SwapOfAWord", {"swap", "1", "x"}, "Could not convert: Y = x"},
        Usage{"NoSuchConference", {"swap", "1", "3", "--yes"}, "there is no conference 3"},
        Usage{"ConferenceZero", {"swap", "0", "1", "--yes"}, "there is no conference 0"},
        Usage{"ItselfSwapped", {"swap", "2", "2", "--yes"}, "a conference cannot be swapped"},
        Usage{"YesAndDryRun", {"sort", "--yes", "--dry-run"}, "--yes excludes --dry-run"},
        Usage{"JsonOnCheck", {"check", "--json"}, "The following argument was not expected"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, AMissingPathFileIsAUsageError) {
  CliBoard board(board_named({"A"}));
  std::filesystem::remove(board.file("ZCONFIG.CFG"));
  const CommandRun run = board.run({"list"});
  EXPECT_EQ(run.code, 2);
  EXPECT_TRUE(
      run.err.starts_with("zembra: the path file ZCONFIG.CFG cannot be read: File not "
                          "found"))
      << run.err;
  // Looking for the path file must not create it.
  EXPECT_FALSE(std::filesystem::exists(board.file("ZCONFIG.CFG")));
}

TEST(CommandLine, ConfigNamesAnotherPathFileAnywhereOnTheLine) {
  CliBoard board(board_named({"A", "B"}));
  std::filesystem::create_directory(board.file("elsewhere"));
  std::filesystem::rename(board.file("ZCONFIG.CFG"), board.file("elsewhere/board.cfg"));
  // The changes add up over the loop: the first swap gives B, A, the second gives A, B again, and
  // the undo takes back only the second. That leaves B first, as is checked after the loop, so
  // each of the three must really have worked on this board.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--config", "elsewhere/board.cfg", "list"},
        {"--config=elsewhere/board.cfg", "check"},
        {"list", "--config", "elsewhere/board.cfg"},
        {"list", "--json", "--config=elsewhere/board.cfg"},
        {"swap", "1", "2", "--config", "elsewhere/board.cfg", "--yes"},
        {"swap", "--config", "elsewhere/board.cfg", "2", "1", "--yes"},
        {"undo", "--yes", "--config", "elsewhere/board.cfg"}}) {
    const CommandRun run = board.run(args);
    EXPECT_EQ(run.code, 0) << args[0] << " " << args[1] << ": " << run.err;
  }
  EXPECT_EQ(board.description(1), "B");
  const CommandRun missing = board.run({"--config", "nowhere.cfg", "list"});
  // A file named by --config and not found is an error, and the complaint gives the name as it was
  // typed.
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(missing.err.starts_with("zembra: the path file nowhere.cfg cannot be read:"));
}

TEST(CommandLine, HelpOfACommandIsPrintedAndExitsZero) {
  CliBoard board(board_named({"A"}));
  const CommandRun run = board.run({"sort", "--help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("--dry-run"), std::string::npos) << run.out;
}

TEST(CommandLine, OnlyCommandsAndConfigLeaveTheWindows) {
  // True means the arguments are for the command line, false that they are left to the windows.
  const auto asks = [](std::vector<const char*> argv) {
    return cli::is_command_line(static_cast<int>(argv.size()), argv.data());
  };
  EXPECT_FALSE(asks({"zembra"}));
  EXPECT_FALSE(asks({"zembra", "--help"}));
  EXPECT_FALSE(asks({"zembra", "--ascii"}));
  EXPECT_TRUE(asks({"zembra", "list"}));
  EXPECT_TRUE(asks({"zembra", "undo", "--yes"}));
  // The value of --config has to be stepped over to find the command behind it.
  EXPECT_TRUE(asks({"zembra", "--config", "x", "check"}));
  EXPECT_TRUE(asks({"zembra", "--config=x", "sort"}));
  EXPECT_TRUE(asks({"zembra", "list", "--config", "x"}));
  EXPECT_TRUE(asks({"zembra", "demo", "dir"}));
  // --config alone, or beside the windows' options, is for the windows; a
  // FILE named like a command is still the file.
  EXPECT_FALSE(asks({"zembra", "--config", "x"}));
  EXPECT_FALSE(asks({"zembra", "--config=x", "--cp437"}));
  // Here "list" is the value of --config and so not a command.
  EXPECT_FALSE(asks({"zembra", "--ascii", "--config", "list"}));
  // "3" belongs to --keep-backups in the same way, and the option by itself, as further down, does
  // not make a command line.
  EXPECT_TRUE(asks({"zembra", "--keep-backups", "3", "swap", "1", "2"}));
  EXPECT_TRUE(asks({"zembra", "--keep-backups=3", "--config", "x", "undo"}));
  EXPECT_FALSE(asks({"zembra", "--keep-backups", "3"}));
  EXPECT_FALSE(asks({"zembra", "--keep-backups", "3", "--ascii"}));
}

// A cron log gets each complaint on one line; a terminal gets the lines as
// the windows break them. Either way the complaint says who is speaking.
TEST(CommandLine, AComplaintIsOneLineUnlessStandardErrorIsATerminal) {
  CliBoard board(board_named({"A", "B"}));
  // With this file gone the swap is refused each time, so the board stays the same for both runs.
  std::filesystem::remove(board.file("MSG/SFMSG02.IDX"));
  const std::string in = board.dir().string() + "/MSG/";
  // Left as it is made, it stands for output that goes to no terminal.
  Terminal log;
  Terminal terminal;
  terminal.error = true;
  // The breaks become spaces where the sentence simply runs on.
  EXPECT_EQ(board.run({"swap", "1", "2", "--yes"}, log).err,
            "zembra: Missing message file SFMSG02.IDX in " + in + " Nothing was changed.\n");
  EXPECT_EQ(board.run({"swap", "1", "2", "--yes"}, terminal).err,
            "zembra: Missing message file SFMSG02.IDX\nin " + in + "\nNothing was changed.\n");
  // For a usage error the break becomes "; " and "See" loses its capital, so that the two lines
  // read as one sentence.
  EXPECT_EQ(board.run({"swap", "1"}, log).err,
            "zembra: Y is required; see man zembra for the commands.\n");
  EXPECT_EQ(board.run({"swap", "1"}, terminal).err,
            "zembra: Y is required\nSee man zembra for the commands.\n");
}

// The path file may stand in a directory others write to: whatever was
// planted under its name is refused at once, naming it, and nothing of what
// it holds is shown.
struct PlantedPathFile {
  const char* name;
  std::function<void(const std::filesystem::path& at, const std::filesystem::path& elsewhere)>
      plant;
  // The whole complaint is put together as error, then the name of the path file, then why.
  std::string error;  // the run-time error, up to the file's name
  std::string why;    // after it
};

class PathFilePlanted : public ::testing::TestWithParam<PlantedPathFile> {};

TEST_P(PathFilePlanted, IsRefusedAtOnceNamingItAndShowingNothingOfIt) {
  CliBoard board(board_named({"A"}));
  const TempDir elsewhere;
  // Once under the default name, once under a name given with --config, since both must be guarded
  // alike.
  for (const bool named : {false, true}) {
    const std::string name = named ? "board.cfg" : "ZCONFIG.CFG";
    // Clears the name for the plant. In the first round this removes the board's real path file;
    // in the second there is nothing to remove, which is no error.
    std::filesystem::remove(board.file(name));
    GetParam().plant(board.file(name), elsewhere.path());
    std::vector<std::string> args = {"list"};
    // Put before the command, giving "--config board.cfg list".
    if (named) args.insert(args.begin(), {"--config", name});
    const auto start = std::chrono::steady_clock::now();

    const CommandRun run = board.run(args);

    // Reading /dev/zero never ends, a fifo with no writer keeps its opener waiting, and the giant
    // file would take long to read through. A quick answer shows that none of this was tried.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(run.code, 2);
    const std::string said = "zembra: the path file " + name +
                             " cannot be read: " + GetParam().error + name + GetParam().why;
    // A space or a line end must follow, so that a case with an empty why does not pass when a
    // further reason is tacked on to the name. The size is tested first so that the index stays
    // inside the string.
    EXPECT_TRUE(run.err.starts_with(said) && run.err.size() > said.size() &&
                (run.err[said.size()] == ' ' || run.err[said.size()] == '\n'))
        << run.err;
    // Two of the plants begin with this word, so it would show up if a line of the file were
    // quoted.
    EXPECT_EQ(run.err.find("SECRET"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, PathFilePlanted,
    ::testing::Values(
        PlantedPathFile{"LinkToDevZero",
                        [](const std::filesystem::path& at, const std::filesystem::path&) {
                          std::filesystem::create_symlink("/dev/zero", at);
                        },
                        "Path/File access error in open ", ""},
        PlantedPathFile{"Fifo",
                        [](const std::filesystem::path& at, const std::filesystem::path&) {
                          // A failed ASSERT leaves only this lambda, not the test that called it.
                          ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
                        },
                        "Path/File access error in open ", ""},
        PlantedPathFile{"GiantSparseFile",
                        [](const std::filesystem::path& at, const std::filesystem::path&) {
                          write_bytes(at, "SECRET\r\n");
                          // 64 GiB in length, nearly all of it a hole that takes no room on a file
                          // system with sparse files. The shift is done in uintmax_t because the
                          // result does not fit an int.
                          std::filesystem::resize_file(at, std::uintmax_t{64} << 30);
                        },
                        "Path/File access error in open ", ": longer than 8192 bytes"},
        PlantedPathFile{
            "StrangersLinkToARootOnlyFile",
            [](const std::filesystem::path& at, const std::filesystem::path& elsewhere) {
              write_bytes(elsewhere / "shadow", "SECRET first line\r\n");
              // Replaces the permissions with read for the owner alone.
              std::filesystem::permissions(elsewhere / "shadow",
                                           std::filesystem::perms::owner_read);
              std::filesystem::create_symlink(elsewhere / "shadow", at);
              // lchown changes the owner of the link itself; chown would follow it and give away
              // the file behind it. The refusal is about who made the link.
              ASSERT_EQ(lchown(at.c_str(), 65534, 65534), 0);
            },
            "Permission denied in open ", ": a symbolic link of user 65534 is not followed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, AChangeFirstRollsBackAnInterruptedSwapAndSaysSo) {
  CliBoard board(board_named({"A", "B", "C"}));
  // Held until the end of the test: rollback, swap and undo together must come back to these
  // bytes.
  const std::string before = board.board_bytes();
  {
    // Closed at the end of the block, before the command opens the board for itself.
    board::Board open(board.paths());
    open.count_conferences();
    // Cut short while the first conference's files move (the 8th rename).
    host::arm_fault({host::FaultOp::kRename, 8, host::Err::kDeviceIOError, /*crash=*/true});
    EXPECT_THROW(board::SwapConferences(open, 1, 3), host::SimulatedCrash);
    host::disarm_faults();
  }
  // Without a journal there would be nothing to roll back, and the rest would test an ordinary
  // swap.
  ASSERT_TRUE(std::filesystem::exists(board.file("MSG/ZEMBRA.JNL")));

  const CommandRun run = board.run({"swap", "1", "2", "--yes"});

  EXPECT_EQ(run.code, 0);
  // The notice goes to standard error, so standard output has only the result of the command that
  // was asked for.
  EXPECT_EQ(run.err, "zembra: An interrupted swap of conferences 1 and 3 was rolled back.\n");
  EXPECT_EQ(run.out, "Swapped 1 and 2.\n");
  // Undoes the swap of 1 and 2. The rolled-back swap of 1 and 3 is not what undo picks up, or the
  // bytes below would differ.
  EXPECT_EQ(board.run({"undo", "--yes"}).code, 0);
  EXPECT_EQ(board.board_bytes(), before);
}

TEST(CommandLine, AJournalLeftAloneRefusesEveryChange) {
  CliBoard board(board_named({"A", "B"}));
  // Five bytes are too few to be taken for a journal, so it is neither acted on nor deleted.
  write_bytes(board.file("MSG/ZEMBRA.JNL"), "short");
  const std::string before = snapshot(board.dir());
  for (const std::vector<std::string>& args : {std::vector<std::string>{"swap", "1", "2", "--yes"},
                                               {"sort", "--yes"},
                                               {"undo", "--yes"}}) {
    const CommandRun run = board.run(args);
    EXPECT_EQ(run.code, 1) << args[0];
    // Two complaints, each with its own "zembra: ": what became of the journal, then what became
    // of the command.
    EXPECT_EQ(run.err, "zembra: " + board.dir().string() +
                           "/MSG/ZEMBRA.JNL was left untouched because its size is 5 bytes."
                           " Nothing was put back.\nzembra: Nothing was changed.\n");
  }
  // Even a dry run is refused, although it would change nothing.
  EXPECT_EQ(board.run({"sort", "--dry-run"}).code, 1);
  // One snapshot from before the loop covers all four runs, the journal file included.
  EXPECT_EQ(snapshot(board.dir()), before);
}

}  // namespace
}  // namespace zembra::testing
