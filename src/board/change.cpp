/*
 * Builds the change that the log records from what a swap, a sort, a save, a move or a delete did,
 * and tells whether there is one to record. change_made() answers nullopt when nothing changed,
 * while journal_left_for_recovery() picks out the failure that waits for the next start. For a
 * sort, what counts is the exchanges it made, not whether it finished.
 */
#include "board/change.h"

namespace zembra::board {

Change swap_change(std::int16_t x, std::int16_t y) {
  Change change;
  change.kind = ChangeKind::kSwap;
  change.effect.kind = Effect::Kind::kSwap;
  change.effect.swap = {x, y};
  return change;
}

Change sort_change(const SortResult& sort) {
  Change change;
  change.kind = ChangeKind::kSort;
  change.effect.kind = Effect::Kind::kMoves;
  change.effect.moves = moves_of(sort.exchanges);
  change.stopped = !sort.finished;
  return change;
}

Change save_change(std::int16_t conference) {
  Change change;
  change.kind = ChangeKind::kSave;
  // The number is enough here: the former record and entry are in the change's backup.
  change.effect.kind = Effect::Kind::kWrite;
  change.effect.conference = conference;
  return change;
}

Change move_change(const std::vector<Move>& moves) {
  Change change;
  change.kind = ChangeKind::kMove;
  change.effect.kind = Effect::Kind::kMoves;
  change.effect.moves = moves;
  return change;
}

Change delete_change(std::int16_t conference, const std::vector<Move>& moves) {
  Change change;
  change.kind = ChangeKind::kDelete;
  change.effect.kind = Effect::Kind::kDelete;
  change.effect.conference = conference;
  change.effect.moves = moves;
  return change;
}

std::optional<Change> change_made(const SwapResult& swap) {
  if (!swap.done()) return std::nullopt;
  return swap_change(swap.x, swap.y);
}

std::optional<Change> change_made(const SortResult& sort) {
  // A sort that stopped after some exchanges is still a change, marked stopped by sort_change().
  if (sort.exchanges.empty()) return std::nullopt;
  return sort_change(sort);
}

std::optional<Change> change_made(const RenumberingMade& made) {
  if (!made.result.done()) return std::nullopt;
  return made.change;
}

bool journal_left_for_recovery(const RenumberResult& renumbering) {
  return renumbering.status == SwapStatus::kLeftForRecovery;
}

bool journal_left_for_recovery(const SortResult& sort) {
  // `failed` is tested first because a sort without a failed exchange has nothing to dereference.
  return sort.failed && journal_left_for_recovery(*sort.failed);
}

bool journal_left_for_recovery(const RenumberingMade& made) {
  return journal_left_for_recovery(made.result);
}

}  // namespace zembra::board
