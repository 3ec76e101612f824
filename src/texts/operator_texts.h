#pragma once
// Every text the operator is told about a swap, a sort or the recovery of an
// interrupted swap, made from what the board's operations report, for the
// windows and the command line alike. Lines are joined by a carriage return,
// as in every message box.
#include <optional>
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/results.h"
#include "host/error.h"

namespace zembra::texts {

// The last line of every report of a change that did not happen.
inline constexpr std::string_view kNothingChanged = "\rNothing was changed.";

// Why a renumbering (`what`: "The sort", "Moving 40 to 2") did not happen
// or what it left; for one that was done, what it leaves in doubt: its
// journal taken, or the journal's removal not confirmed (or nothing).
std::string change_not_done_text(const board::RenumberResult& result, std::string_view what,
                                 std::string_view message_dir);

// Why a swap did not happen or what it left, for the "Swap Not Done" box.
std::string swap_not_done_text(const board::SwapResult& result, std::string_view message_dir);

// A change made whose journal was removed without the disk confirming it,
// and what a power cut then could bring back. Empty without an error.
std::string journal_removal_unconfirmed_text(const std::optional<host::RuntimeError>& error);

// The first part of the sort's report: that it finished, or how far it got.
std::string sort_outcome_text(const board::SortResult& result, std::string_view message_dir);

// The whole report of a sort: its outcome, then its end and start times.
std::string sort_report_text(const board::SortResult& result, std::string_view message_dir,
                             std::string_view start_time, std::string_view end_time);

// Why a journal is not acted on ("its checksum is wrong").
std::string journal_doubt_text(const board::RecoveryResult& result);

// The "Interrupted Swap" box; empty when there was nothing to say.
std::string recovery_text(const board::RecoveryResult& result, std::string_view message_dir);

// Another program (a node of the BBS) has a file of a change open, and so
// nothing was written: the file's DOS path, and what it means.
std::string file_in_use_text(std::string_view dos_path);

// Another session holds the board.
std::string board_in_use_text(const board::BoardInUse& in_use);

}  // namespace zembra::texts
