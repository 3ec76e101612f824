// The log's lines read back as written, and the exchanges that undo a
// series of moves put every conference back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "board/change_log.h"
#include "board/exchanges.h"

namespace zembra::testing {
namespace {

using board::Change;
using board::ChangeKind;
using board::Effect;
using board::LogEntry;

// Takes the effect ready made: for a swap the caller passes the swap's own effect, since the same
// exchange made again undoes it.
Change undo_of(long id, Effect effect, bool stopped = false) {
  Change change;
  change.kind = ChangeKind::kUndo;
  change.undoes = id;
  change.effect = std::move(effect);
  change.stopped = stopped;
  return change;
}

Effect moves(std::vector<board::Move> list) {
  Effect effect;
  effect.kind = Effect::Kind::kMoves;
  effect.moves = std::move(list);
  return effect;
}

struct LineCase {
  const char* name;
  Change change;
  std::string text;  // between "#id " and "; backup"
};

class LogLine : public ::testing::TestWithParam<LineCase> {};

// Checks both directions: the exact text first, then each field read back. The token stands before
// the backup in the line, though it is the last field of the entry.
TEST_P(LogLine, ReadsBackAsWritten) {
  const LogEntry entry{12, "2026-05-03 14:22:07", GetParam().change, "/srv/sf/ZEMBRA.BAK/000012/",
                       "00c0ffee12345678"};
  const std::string line = board::format_log_line(entry);
  EXPECT_EQ(line, "2026-05-03 14:22:07 #12 " + GetParam().text +
                      "; token 00c0ffee12345678; backup /srv/sf/ZEMBRA.BAK/000012/");
  const std::optional<LogEntry> read = board::parse_log_line(line);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->id, 12);
  EXPECT_EQ(read->time, entry.time);
  EXPECT_EQ(read->change, entry.change);
  EXPECT_EQ(read->backup, entry.backup);
  EXPECT_EQ(read->token, entry.token);
}

// The same cases with the token part left out: the rest must read unchanged and the token come
// back empty, not the whole line be refused.
TEST_P(LogLine, ALineOfAnEarlierVersionWithoutATokenStillReads) {
  const std::string line =
      "2026-05-03 14:22:07 #12 " + GetParam().text + "; backup /srv/sf/ZEMBRA.BAK/000012/";
  const std::optional<LogEntry> read = board::parse_log_line(line);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->change, GetParam().change);
  EXPECT_EQ(read->backup, "/srv/sf/ZEMBRA.BAK/000012/");
  EXPECT_EQ(read->token, "");
}

Change stopped_sort() {
  // Starts from a sort of no exchanges to get the kind, then sets the effect by hand.
  Change change = board::sort_change({});
  change.stopped = true;
  change.effect = moves({{1, 2}, {2, 1}});
  return change;
}

Change sorted() {
  Change change = board::sort_change({});
  // A cycle of three, so a move read backwards shows: 1->3 turned round would be 3->1, which is
  // not in the list. A plain exchange reads the same both ways.
  change.effect = moves({{1, 3}, {2, 1}, {3, 2}});
  return change;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LogLine,
    ::testing::Values(
        LineCase{"Swap", board::swap_change(3, 12), "swap 3 12"},
        LineCase{"Sort", sorted(), "sort 1->3 2->1 3->2"},
        LineCase{"StoppedSort", stopped_sort(), "sort stopped 1->2 2->1"},
        LineCase{"Save", board::save_change(7), "save 7"},
        LineCase{"UndoOfASave", undo_of(6, board::save_change(7).effect), "undo #6: restore 7"},
        LineCase{"UndoOfASwap", undo_of(4, board::swap_change(3, 12).effect), "undo #4: swap 3 12"},
        LineCase{"StoppedUndo", undo_of(5, moves({{1, 2}, {2, 1}}), true),
                 "undo #5 stopped: move 1->2 2->1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each line breaks one rule: a swap with one number or the same number twice, moves that are no
// permutation, id 0, an undo without its "#", a line with no backup.
TEST(LogLine, AnythingElseIsNotAChange) {
  for (const char* line :
       {"", "a line typed by hand", "2026-05-03 14:22:07 #1 swap 3; backup x",
        "2026-05-03 14:22:07 #1 swap 3 3; backup x",
        "2026-05-03 14:22:07 #1 sort 1->2; backup x",  // no permutation
        "2026-05-03 14:22:07 #0 save 1; backup x",
        "2026-05-03 14:22:07 #1 undo 2: swap 1 2; backup x", "2026-05-03 14:22:07 #1 save 7"}) {
    EXPECT_FALSE(board::parse_log_line(line).has_value()) << line;
  }
}

// Where every conference stands after the exchanges, by its first number.
std::map<int, int> apply(const std::vector<board::Exchange>& exchanges, int n,
                         std::map<int, int> at) {
  // Fills only the numbers not given, each standing at its own place, so an empty map starts as
  // the untouched board.
  for (int k = 1; k <= n; ++k) at.try_emplace(k, k);
  for (const board::Exchange& e : exchanges) std::swap(at[e.x], at[e.y]);
  return at;
}

TEST(Exchanges, UndoingTheirMovesPutsEveryConferenceBack) {
  // A fixed seed gives the same series on every run, so a failure can be repeated from the n and
  // round it prints.
  std::mt19937 random(15);
  for (int n : {2, 3, 10, 60}) {
    for (int round = 0; round < 20; ++round) {
      std::vector<board::Exchange> series;
      for (int k = 0; k < n; ++k) {
        const auto x = static_cast<std::int16_t>(1 + random() % n);
        const auto y = static_cast<std::int16_t>(1 + random() % n);
        // Pairs of equal numbers are dropped, so a series can be shorter than n, or even empty.
        if (x != y) series.push_back({x, y});
      }
      const std::vector<board::Move> moved = board::moves_of(series);
      EXPECT_TRUE(board::is_permutation(moved));
      // held[p] is the conference (by its first number) at p.
      std::map<int, int> held = apply(series, n, {});
      // Exchanges (1,2) then (2,3) leave held as 2, 3, 1; the moves are then 1->3, 2->1 and 3->2,
      // and held[3] is 1.
      for (const board::Move& m : moved) EXPECT_EQ(held[m.to], m.from);
      // Every move reads held and writes back: in one map, an early move would overwrite a
      // conference that a later one still has to fetch.
      std::map<int, int> back = held;
      for (const board::Move& m : board::inverse_of(moved)) back[m.to] = held[m.from];
      // Looks at every place, so a conference that moved but is missing from the moves fails here,
      // though the loop over the moves would pass it by.
      for (int p = 1; p <= n; ++p) EXPECT_EQ(back[p], p) << "n " << n << " round " << round;
    }
  }
}

}  // namespace
}  // namespace zembra::testing
