#pragma once
// A change to the board as the log records it: what was asked for (a swap, a
// sort, a move, a delete, an editor Save, an undo) and what it did, in the
// form its undo needs.
#include <cstdint>
#include <optional>
#include <vector>

#include "board/exchanges.h"
#include "board/results.h"

namespace zembra::board {

enum class ChangeKind { kSwap, kSort, kSave, kUndo, kMove, kDelete };

// What a change did: two conferences exchanged; many moved; one
// conference's record and entry rewritten (put back from the change's
// backup); one taken off the board (its files into the change's folder of
// the message directory) and those after it moved down; or one put back on
// the board from the folder of the change that took it off, those from its
// number on moved up.
struct Effect {
  enum class Kind { kSwap, kMoves, kWrite, kDelete, kInsert };
  Kind kind = Kind::kSwap;
  Exchange swap;                // kSwap
  std::vector<Move> moves;      // kMoves, kDelete, kInsert: every conference that moved
  std::int16_t conference = 0;  // kWrite, kDelete, kInsert
  long folder_change = 0;       // kInsert: the change whose folder holds its files
  bool operator==(const Effect&) const = default;
};

struct Change {
  ChangeKind kind = ChangeKind::kSwap;
  Effect effect;
  // A series that stopped part-way (older logs); the effect is what it made.
  bool stopped = false;
  long undoes = 0;  // kUndo: the change it reversed
  bool operator==(const Change&) const = default;
};

Change swap_change(std::int16_t x, std::int16_t y);
// What a sort made.
Change sort_change(const SortResult& sort);
Change save_change(std::int16_t conference);
Change move_change(const std::vector<Move>& moves);
Change delete_change(std::int16_t conference, const std::vector<Move>& moves);

// A renumbering (a move, a delete) and the change it is, for the log.
struct RenumberingMade {
  RenumberResult result;
  Change change;
};

// What a swap, a sort or another renumbering changed; nullopt when it
// changed nothing (refused, or put back).
std::optional<Change> change_made(const SwapResult& swap);
std::optional<Change> change_made(const SortResult& sort);
std::optional<Change> change_made(const RenumberingMade& made);

// Whether a renumbering (a swap, a sort, a move, a delete) failed and could
// not be put back, so that its journal waits for the next start.
bool journal_left_for_recovery(const RenumberResult& renumbering);
bool journal_left_for_recovery(const SortResult& sort);
bool journal_left_for_recovery(const RenumberingMade& made);

}  // namespace zembra::board
