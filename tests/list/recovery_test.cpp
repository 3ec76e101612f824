/*
 * Checks what RecoverInterruptedSwap does with the traces of an unfinished swap. The damage cases
 * interrupt a real swap, alter the journal or the board, and require recovery to refuse, change
 * nothing and leave further swaps barred. The rest cover no journal, one that never took effect,
 * and settings that no longer match it. Fault injection and hold_back_undo are process-wide, so
 * cut_short resets both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/faults.h"
#include "list/all.h"
#include "list/swap_seam.h"
#include "support/list_board.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

std::vector<std::string> names(int count) {
  std::vector<std::string> all;
  for (int i = 1; i <= count; ++i) all.push_back("Area " + std::to_string(i));
  return all;
}

// A swap of 3 and 12 cut short while x's files move to y (its 8th rename,
// the journal's own being the first), journal left behind.
void cut_short(ListBoard& board) {
  // With the undo held back, the failed rename leaves the half-moved files and the journal as a
  // killed process would. Otherwise the swap would put everything back itself.
  list::hold_back_undo(true);
  host::arm_fault({host::FaultOp::kRename, 8});
  EXPECT_THROW(board.swap(3, 12), host::RuntimeError);
  host::disarm_faults();
  list::hold_back_undo(false);
  board.reopen();
}

// apply gets the board as well as the journal, because some kinds of damage leave the journal
// alone and change the board around it.
struct Damage {
  const char* what;
  std::function<void(ListBoard&, const std::filesystem::path& journal)> apply;
};

class DamagedJournal : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedJournal, IsLeftInPlaceAndReported) {
  ListBoard board(named_board(names(12)));
  cut_short(board);
  const std::filesystem::path journal = board.message_dir() / "ZEMBRA.JNL";
  GetParam().apply(board, journal);
  // Taken after the damage, so an equal snapshot later means that recovery itself changed nothing.
  const std::string before = snapshot(board.dir());

  const std::optional<std::string> report = list::RecoverInterruptedSwap(board.session());

  ASSERT_TRUE(report);
  EXPECT_NE(report->find("left untouched"), std::string::npos) << *report;
  EXPECT_EQ(snapshot(board.dir()), before);
  // Even a pair that the interrupted swap did not touch is refused while the journal stands.
  EXPECT_THROW(board.swap(1, 2), list::SwapRefused);
}

// Flips one bit, so the byte is sure to differ whatever it held. The file must be longer than
// `at`, and the caller writes the result back.
std::string damaged(const std::filesystem::path& file, std::size_t at) {
  std::string bytes = read_bytes(file);
  bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
  return bytes;
}

// The size case keeps each original byte and only appends one, so it is caught only if the length
// is checked too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedJournal,
    ::testing::Values(
        Damage{"magic", [](ListBoard&, const auto& j) { write_bytes(j, damaged(j, 0)); }},
        Damage{"record byte", [](ListBoard&, const auto& j) { write_bytes(j, damaged(j, 100)); }},
        Damage{"checksum", [](ListBoard&, const auto& j) { write_bytes(j, damaged(j, 309)); }},
        Damage{"size", [](ListBoard&, const auto& j) { write_bytes(j, read_bytes(j) + "x"); }},
        Damage{"empty", [](ListBoard&, const auto& j) { write_bytes(j, ""); }},
        Damage{"records of another board",
               [](ListBoard& board, const auto&) {
                 // The paths now name a board whose record 3 the swap never saw.
                 data::ConferenceRecord other = board.record(3);
                 // The record is still well formed; it is wrong only in comparison with what the
                 // swap saw.
                 other.set_description("Somebody else's area");
                 board.session().conference_file->write(3, other);
               }},
        Damage{"files that match no point",
               [](ListBoard& board, const auto&) {
                 std::filesystem::remove(board.message_dir() / "SFMSG12.DAT");
               }}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Test names may hold only letters, digits and underscores, so "record byte" becomes
      // record_byte. The cast is there because isalnum is undefined for negative values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(Recovery, NothingToDoWithoutAJournal) {
  ListBoard board(named_board(names(3)));
  EXPECT_FALSE(list::RecoverInterruptedSwap(board.session()));
}

TEST(Recovery, AHalfWrittenJournalThatNeverTookEffectIsCleared) {
  ListBoard board(named_board(names(3)));
  // Taken before ZEMBRA.JNT is planted, so the board has to end as it was without that file.
  const std::string before = snapshot(board.dir());
  write_bytes(board.message_dir() / "ZEMBRA.JNT", "half");
  EXPECT_FALSE(list::RecoverInterruptedSwap(board.session()));
  EXPECT_EQ(snapshot(board.dir()), before);
}

TEST(Recovery, ARecordedCircuitNetTableThatIsNoLongerInUseStopsIt) {
  ListBoard board(named_board(names(12)));
  cut_short(board);
  // Only the CircuitNet setting changes; the other two paths are passed on as they stand.
  board.session().take_over_paths(board.session().spitfire_dir, board.session().message_dir,
                                  "NONE");
  board.reopen();
  const std::optional<std::string> report = list::RecoverInterruptedSwap(board.session());
  ASSERT_TRUE(report);
  EXPECT_NE(report->find("left untouched"), std::string::npos) << *report;
  EXPECT_TRUE(std::filesystem::exists(board.message_dir() / "ZEMBRA.JNL"));
}

}  // namespace
}  // namespace zembra::testing
