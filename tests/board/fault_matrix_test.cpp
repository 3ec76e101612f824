// Every call a swap and a sort make, failing once, failing from then on, or
// made and then reported as failed, each followed by a fresh start: the board
// is exactly as before or exactly as after, and what the operator was told
// is true.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "board/change.h"
#include "board/change_log.h"
#include "board/change_with_backup.h"
#include "board/recovery.h"
#include "board/sort.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "support/faults.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

using host::FaultKind;
using host::FaultOp;

template <class Operation>
int calls_of(FaultOp op, const mkboard::BoardSpec& spec, Operation operation) {
  TestBoard board(spec);
  host::arm_fault({op, 0});
  operation(board);
  const int count = host::fault_counter(op);
  host::disarm_faults();
  return count;
}

// The third parameter: renames made as a link and an unlink, as on a file
// system without a rename that refuses to replace.
class Faults : public ::testing::TestWithParam<std::tuple<FaultOp, FaultKind, bool>> {
 protected:
  void SetUp() override { host::force_link_renames(std::get<2>(GetParam())); }
  void TearDown() override {
    host::disarm_faults();
    host::force_link_renames(false);
  }
  host::FaultPlan plan(int k) const {
    return {std::get<0>(GetParam()), k, host::Err::kDeviceIOError, false, std::get<1>(GetParam())};
  }
};

TEST_P(Faults, ASwapEndsAsBeforeOrAsAfterAndSaysWhich) {
  const auto operation = [](TestBoard& b) { return b.swap(3, 12); };
  const int calls = calls_of(std::get<0>(GetParam()), twelve_areas(), operation);
  ASSERT_GT(calls, 0);
  for (int k = 1; k <= calls; ++k) {
    TestBoard board(twelve_areas());
    const std::string before = snapshot(board.dir());
    host::arm_fault(plan(k));
    // Even the last directory sync, after the swap is complete, is told in
    // what the swap returns: nothing ends the run.
    const std::optional<board::SwapResult> told = board.swap(3, 12);
    host::disarm_faults();
    const bool journal_left = std::filesystem::exists(board.message_dir() / "ZEMBRA.JNL");

    board.reopen();
    const board::RecoveryResult recovery = board::RecoverInterruptedSwap(board.board());
    EXPECT_NE(recovery.status, board::RecoveryStatus::kLeftAlone) << "call " << k;
    EXPECT_NE(recovery.status, board::RecoveryStatus::kFailed) << "call " << k;
    const bool as_before = snapshot(board.dir()) == before;
    EXPECT_TRUE(as_before || swapped_3_and_12(board)) << "call " << k << " left a board in between";
    if (!told) continue;
    switch (told->status) {
      case board::SwapStatus::kDone:
        EXPECT_FALSE(journal_left) << "call " << k;
        EXPECT_TRUE(swapped_3_and_12(board)) << "call " << k << ": told done, but it is not";
        break;
      case board::SwapStatus::kRefused:
      case board::SwapStatus::kPutBack: {
        // A journal that could not be taken away again is told as left over.
        const std::string journal = (board.message_dir() / "ZEMBRA.JNL").generic_string();
        bool told_left = false;
        for (const std::string& left : told->leftovers) {
          told_left = told_left || host::resolve_host_path(left) == journal;
        }
        EXPECT_EQ(journal_left, told_left) << "call " << k;
        EXPECT_TRUE(as_before) << "call " << k << ": told nothing changed, but it did";
        break;
      }
      case board::SwapStatus::kLeftForRecovery:
        // One fault alone is put back at once: only a disk that goes on
        // failing leaves the journal for the next start, which finishes the
        // swap when every rename was made, and puts it back otherwise.
        EXPECT_EQ(std::get<1>(GetParam()), FaultKind::kFailFromThenOn) << "call " << k;
        EXPECT_TRUE(journal_left) << "call " << k << ": told the journal is kept";
        if (recovery.status == board::RecoveryStatus::kFinished) {
          EXPECT_TRUE(swapped_3_and_12(board)) << "call " << k;
        } else {
          EXPECT_EQ(recovery.status, board::RecoveryStatus::kRolledBack) << "call " << k;
          EXPECT_TRUE(as_before) << "call " << k;
        }
        break;
    }
  }
}

TEST_P(Faults, ASortIsMadeWholeOrNotAtAllAndSaysWhich) {
  // E D C B A: two exchanges, (1, 5) and (2, 4).
  const mkboard::BoardSpec spec = named_board({"E", "D", "C", "B", "A"});
  const auto operation = [](TestBoard& b) { return board::SortConferencesByName(b.board()); };
  const int calls = calls_of(std::get<0>(GetParam()), spec, operation);
  ASSERT_GT(calls, 0);
  for (int k = 1; k <= calls; ++k) {
    TestBoard board(spec);
    host::arm_fault(plan(k));
    std::optional<board::SortResult> told;
    try {
      told = board::SortConferencesByName(board.board());
    } catch (const host::RuntimeError& e) {
      // A sort done on disk says what it did: it never ends the run.
      ADD_FAILURE() << "raised at call " << k << ": " << e.what();
    }
    host::disarm_faults();
    board.reopen();
    board::RecoverInterruptedSwap(board.board());
    std::string why;
    ASSERT_TRUE(board_consistent(board, why)) << "call " << k << ": " << why;
    std::string order;
    for (int p = 1; p <= 5; ++p) order += board.record(p).description();
    EXPECT_TRUE(order == "EDCBA" || order == "ABCDE") << "call " << k << ": " << order;
    // A journal left for the next start: that start finished the sort or put
    // it back, as the names showed.
    if (!told || board::journal_left_for_recovery(*told)) continue;
    EXPECT_EQ(order, told->finished ? "ABCDE" : "EDCBA") << "call " << k << ": told otherwise";
  }
}

// The whole change: the backup, the swap, the record of the board and the
// log line. Whatever fails, the board ends as before or after, and what the
// change returns says which and whether it is on record.
class ChangeFaults : public Faults {};

TEST_P(ChangeFaults, AChangeAndItsRecordTellTheTruth) {
  const auto operation = [](TestBoard& b) {
    board::BackupRefusal refusal;
    return board::ChangeWithBackup(b.board(), refusal, [&b] { return b.swap(3, 12); });
  };
  const int calls = calls_of(std::get<0>(GetParam()), twelve_areas(), operation);
  ASSERT_GT(calls, 0);
  for (int k = 1; k <= calls; ++k) {
    TestBoard board(twelve_areas());
    const std::string before = snapshot(board.dir() / "MSG") + snapshot(board.dir() / "CN");
    host::arm_fault(plan(k));
    const auto told = operation(board);
    host::disarm_faults();
    const std::filesystem::path log = board.dir() / "SF" / "ZEMBRA.LOG";
    const std::vector<std::string> lines = std::filesystem::exists(log)
                                               ? board::log_lines(read_bytes(log))
                                               : std::vector<std::string>{};
    for (const std::string& line : lines) {
      EXPECT_TRUE(board::parse_log_line(line)) << "call " << k << ": a cut line: " << line;
    }

    board.reopen();
    board::RecoverInterruptedSwap(board.board());
    const bool as_before = snapshot(board.dir() / "MSG") + snapshot(board.dir() / "CN") == before &&
                           board.record(3) == board.original(2);
    EXPECT_TRUE(as_before || swapped_3_and_12(board)) << "call " << k << " left a board in between";
    if (!told) {
      EXPECT_TRUE(as_before) << "call " << k << ": no backup, yet the board changed";
      continue;
    }
    switch (told->record.status) {
      case board::ChangeRecord::Status::kRecorded:
        EXPECT_TRUE(swapped_3_and_12(board)) << "call " << k;
        EXPECT_EQ(lines.size(), 1u) << "call " << k;
        break;
      case board::ChangeRecord::Status::kNotRecorded:
        EXPECT_TRUE(swapped_3_and_12(board)) << "call " << k;
        EXPECT_TRUE(lines.empty()) << "call " << k;
        break;
      case board::ChangeRecord::Status::kNothingChanged:
        EXPECT_TRUE(as_before) << "call " << k;
        EXPECT_TRUE(lines.empty()) << "call " << k;
        break;
      case board::ChangeRecord::Status::kBackupKept:
        // The journal waited for the start above, which finished the swap or
        // put it back; the files as they were before it are still kept.
        EXPECT_TRUE(lines.empty()) << "call " << k;
        EXPECT_TRUE(
            std::filesystem::exists(board.dir() / "SF" / "ZEMBRA.BAK" / "000001" / "SFMCONF.DAT"))
            << "call " << k;
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, Faults,
    ::testing::Combine(::testing::Values(FaultOp::kWrite, FaultOp::kRename, FaultOp::kSync,
                                         FaultOp::kClose, FaultOp::kUnlink),
                       ::testing::Values(FaultKind::kFailOnce, FaultKind::kFailFromThenOn,
                                         FaultKind::kReportAfterDoing),
                       ::testing::Values(false)));

INSTANTIATE_TEST_SUITE_P(RenamesByLink, Faults,
                         ::testing::Combine(::testing::Values(FaultOp::kRename, FaultOp::kLink,
                                                              FaultOp::kUnlink, FaultOp::kSync),
                                            ::testing::Values(FaultKind::kFailOnce,
                                                              FaultKind::kFailFromThenOn,
                                                              FaultKind::kReportAfterDoing),
                                            ::testing::Values(true)));

// The calls of the backup, the record and the log line too.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, ChangeFaults,
    ::testing::Combine(::testing::Values(FaultOp::kWrite, FaultOp::kSync, FaultOp::kAppend,
                                         FaultOp::kOpen, FaultOp::kMakeDirectory, FaultOp::kRename,
                                         FaultOp::kUnlink, FaultOp::kClose),
                       ::testing::Values(FaultKind::kFailOnce, FaultKind::kFailFromThenOn,
                                         FaultKind::kReportAfterDoing),
                       ::testing::Values(false)));

INSTANTIATE_TEST_SUITE_P(
    RenamesByLink, ChangeFaults,
    ::testing::Combine(::testing::Values(FaultOp::kLink, FaultOp::kUnlink, FaultOp::kAppend),
                       ::testing::Values(FaultKind::kFailOnce, FaultKind::kFailFromThenOn,
                                         FaultKind::kReportAfterDoing),
                       ::testing::Values(true)));

}  // namespace
}  // namespace zembra::testing
