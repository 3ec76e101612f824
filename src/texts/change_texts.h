#pragma once
// The texts about backups, the log and undo, made from what the board's
// operations report. Lines are joined by a carriage return.
#include <string>
#include <string_view>

#include "board/backup.h"
#include "board/change.h"
#include "board/change_log.h"
#include "board/undo.h"

namespace zembra::texts {

// Why a change was not made: its backup could not be.
std::string backup_refused_text(const board::BackupRefusal& refusal);

// A change in a few words: "swap 3 12", "sort, 12 conferences moved",
// "save of conference 7", "undo of change #4".
std::string change_summary(const board::Change& change);

// A change made whose record could not be written: what was done, what
// failed, and what that means for undo. Empty for any other record.
std::string change_not_recorded_text(const board::ChangeRecord& record);

// "change #4 (swap 3 12)"
std::string logged_change_text(const board::LogEntry& entry);

// Why there is nothing to undo, or why the newest change cannot be undone.
std::string undo_refused_text(const board::UndoRefusal& refusal);

// An undo that did not complete: what stopped it and how far it got.
std::string undo_not_done_text(const board::UndoPlan& plan, const board::UndoResult& result,
                               std::string_view message_dir);

}  // namespace zembra::texts
