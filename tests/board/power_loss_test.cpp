// A power cut at any moment of a swap or any other renumbering (a sort, a
// move, a delete, the insert that puts a deleted conference back), losing
// any of what was not yet synced (writes since their file's last sync;
// creates, renames and deletes since their directory's last sync, any later
// part of them), recovers at the next start to the board exactly as before
// or exactly as after; and one that has returned is on disk.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/recovery.h"
#include "board/sort.h"
#include "support/faults.h"
#include "support/power_loss.h"
#include "support/renumberings.h"
#include "support/temp_dir.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

namespace power_loss = host::power_loss;

struct Cut {
  std::optional<board::SwapResult> told;
  int pending_dir_ops = 0;      // in the busiest directory
  int all_pending_dir_ops = 0;  // over all directories
};

// Runs the swap on a fresh board until the power goes before operation k.
Cut run_until(TestBoard& board, int k) {
  Cut cut;
  power_loss::start(k);
  try {
    cut.told = board.swap(3, 12);
  } catch (const host::SimulatedCrash&) {
  }
  cut.pending_dir_ops = power_loss::pending_dir_ops();
  cut.all_pending_dir_ops = power_loss::all_pending_dir_ops();
  return cut;
}

// Nothing lost, everything lost, either kind alone, every prefix of each
// directory's operations, and each operation lost on its own.
std::vector<power_loss::Loss> losses_at(const Cut& cut) {
  std::vector<power_loss::Loss> losses = {{false, -1}, {true, 0}, {true, -1}, {false, 0}};
  for (int kept = 1; kept < cut.pending_dir_ops; ++kept) {
    losses.push_back({true, kept});
    losses.push_back({false, kept});
  }
  for (int alone = 0; alone < cut.all_pending_dir_ops; ++alone) {
    losses.push_back({true, -1, alone});
    losses.push_back({false, -1, alone});
  }
  return losses;
}

TEST(PowerLoss, EveryCutOfASwapRecoversToBeforeOrAfter) {
  int total = 0;
  {
    TestBoard board(twelve_areas());
    run_until(board, 0);
    total = power_loss::operations();
    power_loss::stop();
  }
  ASSERT_GT(total, 10);
  int states = 0;
  for (int k = 1; k <= total + 1; ++k) {
    Cut probe_cut;
    {
      TestBoard probe(twelve_areas());
      probe_cut = run_until(probe, k);
      power_loss::stop();
    }
    for (const power_loss::Loss& loss : losses_at(probe_cut)) {
      TestBoard board(twelve_areas());
      const std::string before = snapshot(board.dir());
      const Cut cut = run_until(board, k);
      power_loss::cut_power(loss);
      power_loss::stop();
      ++states;

      board.reopen();
      const board::RecoveryResult recovery = board::RecoverInterruptedSwap(board.board());
      const std::string at = "cut before operation " + std::to_string(k) + ", writes " +
                             (loss.writes ? "lost" : "kept") + ", directory operations kept " +
                             std::to_string(loss.dir_ops_kept) + ", lost alone " +
                             std::to_string(loss.dir_op_lost_alone);
      EXPECT_NE(recovery.status, board::RecoveryStatus::kLeftAlone)
          << at << " doubt " << static_cast<int>(recovery.doubt);
      EXPECT_NE(recovery.status, board::RecoveryStatus::kFailed) << at;
      const bool as_before = snapshot(board.dir()) == before;
      EXPECT_TRUE(as_before || swapped_3_and_12(board)) << at << ": a board in between";
      if (cut.told && cut.told->done()) {
        EXPECT_TRUE(swapped_3_and_12(board)) << at << ": returned, but not on disk";
      }
    }
  }
  RecordProperty("states", states);
}

// The same for a renumbering of any shape: a sort, moves, deletes, the
// insert that puts a deleted conference back.
Cut run_until(const RenumberingCase& c, TestBoard& board, int k) {
  Cut cut;
  power_loss::start(k);
  try {
    cut.told = c.run(board);
  } catch (const host::SimulatedCrash&) {
  }
  cut.pending_dir_ops = power_loss::pending_dir_ops();
  cut.all_pending_dir_ops = power_loss::all_pending_dir_ops();
  return cut;
}

class RenumberingPowerLoss : public ::testing::TestWithParam<std::size_t> {
 protected:
  const RenumberingCase& subject() const { return cases_[GetParam()]; }
  std::vector<RenumberingCase> cases_ = renumbering_cases();
};

TEST_P(RenumberingPowerLoss, EveryCutRecoversToBeforeOrAfter) {
  // The disk's losses are modelled, not waited for.
  const MemoryTempDir memory;
  const RenumberingCase& c = subject();
  int total = 0;
  std::string after;
  {
    TestBoard board(c.spec);
    c.setup(board);
    run_until(c, board, 0);
    total = power_loss::operations();
    power_loss::stop();
    after = board_files(board.dir());
  }
  ASSERT_GT(total, 5);
  for (int k = 1; k <= total + 1; ++k) {
    Cut probe_cut;
    {
      TestBoard probe(c.spec);
      c.setup(probe);
      probe_cut = run_until(c, probe, k);
      power_loss::stop();
    }
    for (const power_loss::Loss& loss : losses_at(probe_cut)) {
      TestBoard board(c.spec);
      c.setup(board);
      const std::string before = board_files(board.dir());
      const Cut cut = run_until(c, board, k);
      power_loss::cut_power(loss);
      power_loss::stop();

      board.reopen();
      const board::RecoveryResult recovery = board::RecoverInterruptedSwap(board.board());
      const std::string at = c.name + ": cut before operation " + std::to_string(k) + ", writes " +
                             (loss.writes ? "lost" : "kept") + ", directory operations kept " +
                             std::to_string(loss.dir_ops_kept) + ", lost alone " +
                             std::to_string(loss.dir_op_lost_alone);
      EXPECT_NE(recovery.status, board::RecoveryStatus::kLeftAlone)
          << at << " doubt " << static_cast<int>(recovery.doubt);
      EXPECT_NE(recovery.status, board::RecoveryStatus::kFailed) << at;
      const std::string now = board_files(board.dir());
      EXPECT_TRUE(now == before || now == after) << at << ": a board in between";
      if (cut.told && cut.told->done()) {
        EXPECT_EQ(now, after) << at << ": returned, not on disk";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RenumberingPowerLoss,
                         ::testing::Range<std::size_t>(0, renumbering_cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return renumbering_cases()[info.param].name;
                         });

// A sort is a series of such swaps sharing one journal: a cut anywhere
// leaves every conference whole.
TEST(PowerLoss, ACutDuringASortLeavesEveryConferenceWhole) {
  const mkboard::BoardSpec spec = named_board({"E", "D", "C", "B", "A"});
  const auto sort_until = [](TestBoard& board, int k) {
    Cut cut;
    power_loss::start(k);
    try {
      board::SortConferencesByName(board.board());
    } catch (const host::SimulatedCrash&) {
    }
    cut.pending_dir_ops = power_loss::pending_dir_ops();
    cut.all_pending_dir_ops = power_loss::all_pending_dir_ops();
    return cut;
  };
  int total = 0;
  {
    TestBoard board(spec);
    sort_until(board, 0);
    total = power_loss::operations();
    power_loss::stop();
  }
  for (int k = 1; k <= total + 1; ++k) {
    Cut probe_cut;
    {
      TestBoard probe(spec);
      probe_cut = sort_until(probe, k);
      power_loss::stop();
    }
    for (const power_loss::Loss& loss : losses_at(probe_cut)) {
      TestBoard board(spec);
      sort_until(board, k);
      power_loss::cut_power(loss);
      power_loss::stop();
      board.reopen();
      const board::RecoveryResult recovery = board::RecoverInterruptedSwap(board.board());
      const std::string at = "cut before operation " + std::to_string(k);
      EXPECT_NE(recovery.status, board::RecoveryStatus::kLeftAlone) << at;
      EXPECT_NE(recovery.status, board::RecoveryStatus::kFailed) << at;
      std::string why;
      EXPECT_TRUE(board_consistent(board, why)) << at << ": " << why;
    }
  }
}

}  // namespace
}  // namespace zembra::testing
