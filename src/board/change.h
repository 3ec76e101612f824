#pragma once
// A change to the board as the log records it: what was asked for (a swap, a
// sort, an editor Save, an undo) and what it did, in the form its undo needs.
#include <cstdint>
#include <optional>
#include <vector>

#include "board/exchanges.h"
#include "board/results.h"

namespace zembra::board {

enum class ChangeKind { kSwap, kSort, kSave, kUndo };

// What a change did: two conferences exchanged; many moved; or one
// conference's record and entry rewritten (put back from the change's
// backup).
struct Effect {
  enum class Kind { kSwap, kMoves, kWrite };
  Kind kind = Kind::kSwap;
  Exchange swap;                // kSwap
  std::vector<Move> moves;      // kMoves: every conference that moved
  std::int16_t conference = 0;  // kWrite
  bool operator==(const Effect&) const = default;
};

struct Change {
  ChangeKind kind = ChangeKind::kSwap;
  Effect effect;
  // A series of exchanges that stopped part-way; the effect is what it made.
  bool stopped = false;
  long undoes = 0;  // kUndo: the change it reversed
  bool operator==(const Change&) const = default;
};

Change swap_change(std::int16_t x, std::int16_t y);
// What a sort made, stopped or not.
Change sort_change(const SortResult& sort);
Change save_change(std::int16_t conference);

// What a swap or a sort changed; nullopt when it changed nothing (refused,
// or put back).
std::optional<Change> change_made(const SwapResult& swap);
std::optional<Change> change_made(const SortResult& sort);

// Whether a swap, or the exchange that stopped a sort, failed and could not
// be put back, so that its journal waits for the next start.
bool journal_left_for_recovery(const SwapResult& swap);
bool journal_left_for_recovery(const SortResult& sort);

}  // namespace zembra::board
