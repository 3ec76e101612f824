/*
 * Turns what the board's backup, change, log and undo operations report into texts for the
 * operator. change_summary words a change, logged_change_text puts its number in front, and the
 * undo texts build on that. An undo that stopped halfway is handed on to change_not_done_text, so
 * it reads like any other change that was not done. No state is kept between calls. The optionals
 * and pointers that go with a status or reason must already be set, as most are dereferenced
 * without a test.
 */
#include "texts/change_texts.h"

#include "board/message_base.h"
#include "texts/operator_texts.h"
#include "texts/unsafe_file_texts.h"

namespace zembra::texts {
namespace {

// Past this many, the differences are counted rather than listed.
constexpr std::size_t kDifferencesListed = 20;

// A negative length stands for a file that is not there, while 0 is a real length: -1 gives
// "missing", 0 gives "0 bytes".
std::string length_text(std::int64_t length) {
  return length < 0 ? "missing" : std::to_string(length) + " bytes";
}

// The meaning of then and now depends on the kind: numbers of conferences for kCount, file lengths
// for kFile. For kCircuitNet then is a plain flag, and now is taken to be its opposite without
// being read.
std::string difference_text(const board::StateDifference& d) {
  using Kind = board::StateDifference::Kind;
  const std::string conference = "conference " + std::to_string(d.conference);
  switch (d.kind) {
    case Kind::kCount:
      return "the board had " + std::to_string(d.then) + " conferences, now " +
             std::to_string(d.now);
    case Kind::kCircuitNet:
      return d.then ? "CircuitNet was in use, now it is not"
                    : "CircuitNet was not in use, now it is";
    case Kind::kRecord:
      return "the record of " + conference + " has changed";
    case Kind::kEntry:
      return "the CircuitNet entry of " + conference + " has changed";
    case Kind::kFile:
      return board::message_file_name(d.conference, board::kExtensions[d.extension]) + " was " +
             length_text(d.then) + ", now " + length_text(d.now);
  }
  return {};
}

}  // namespace

std::string backup_refused_text(const board::BackupRefusal& r) {
  // An unsafe file is named as the reason when there is one; without it error must be set.
  const std::string why = r.unsafe ? unsafe_file_text(*r.unsafe) : std::string(r.error->what());
  return "No backup could be made:\r" + why + std::string(kNothingChanged);
}

// Only the effect fields that go with the kind are read. A stopped change is marked for sorts and
// undos alone: 12 moves give "sort, 12 conferences moved" or "sort, stopped, 12 conferences
// moved".
std::string change_summary(const board::Change& change) {
  const board::Effect& e = change.effect;
  switch (change.kind) {
    case board::ChangeKind::kSwap:
      return "swap " + std::to_string(e.swap.x) + " " + std::to_string(e.swap.y);
    case board::ChangeKind::kSort:
      return std::string(change.stopped ? "sort, stopped, " : "sort, ") +
             std::to_string(e.moves.size()) + " conferences moved";
    case board::ChangeKind::kSave:
      return "save of conference " + std::to_string(e.conference);
    case board::ChangeKind::kUndo:
      return std::string(change.stopped ? "undo, stopped, of change #" : "undo of change #") +
             std::to_string(change.undoes);
    case board::ChangeKind::kMove:
      return "move, " + std::to_string(e.moves.size()) + " conferences moved";
    case board::ChangeKind::kDelete:
      return "delete of conference " + std::to_string(e.conference);
  }
  return {};
}

std::string change_not_recorded_text(const board::ChangeRecord& r) {
  // Past this test change and error are dereferenced, so a record marked kNotRecorded must carry
  // both.
  if (r.status != board::ChangeRecord::Status::kNotRecorded) return {};
  std::string step;
  switch (r.step) {
    case board::ChangeRecord::Step::kBoardState:
      step = "The record of the board as it left it";
      break;
    case board::ChangeRecord::Step::kBackupSync:
      step = "Its backup folder";
      break;
    case board::ChangeRecord::Step::kLogLine:
      step = "Its line in " + std::string(board::kLogName);
      break;
  }
  return "Done (" + change_summary(*r.change) + "), but not recorded.\r" + step +
         " could not be written:\r" + r.error->what() + "\rIt is not in " +
         std::string(board::kLogName) +
         ",\rso zembra undo cannot reverse it, nor any change before it.\r"
         "The conference file and CircuitNet table as they were\rbefore it are kept in " +
         r.backup;
}

std::string logged_change_text(const board::LogEntry& entry) {
  return "change #" + std::to_string(entry.id) + " (" + change_summary(entry.change) + ")";
}

std::string undo_refused_text(const board::UndoRefusal& r) {
  using Reason = board::UndoRefusal::Reason;
  if (r.reason == Reason::kNothingLogged) return "There is no logged change to undo.";
  if (r.reason == Reason::kNoSuchChange) {
    return "There is no change #" + std::to_string(r.wanted) + " in the log.";
  }
  if (r.reason == Reason::kUnreadableLine) {
    // A wanted of 0 asks for the newest change, so there is no number to name; 4 gives "A line
    // after change #4 in ".
    return (r.wanted == 0 ? "The last line of "
                          : "A line after change #" + std::to_string(r.wanted) + " in ") +
           r.path + "\ris not a change Zembra logged.\rNothing was undone.";
  }
  std::string head = r.wanted == 0 ? "The last change" : "Change";
  if (r.entry) {
    // logged_change_text begins with a small c, which is replaced here to open a sentence: "change
    // #4 (swap 3 12)" becomes "Change #4 (swap 3 12)". The two must stay in step if that wording
    // changes.
    head = r.wanted == 0 ? "The last " + logged_change_text(*r.entry)
                         : "C" + logged_change_text(*r.entry).substr(1);
  }
  head += " cannot be undone:\r";
  switch (r.reason) {
    case Reason::kAlreadyUndone:
      return head + "it has been undone already" +
             (r.other ? " by change #" + std::to_string(r.other->id) : std::string()) + ".";
    // Here other must be set; for kAlreadyUndone it may be empty, and the number of the undoing
    // change is then left out.
    case Reason::kLaterChange:
      return head + logged_change_text(*r.other) +
             " came after it and is still in force;\rundo that first.";
    case Reason::kNotBound:
      return head + r.path +
             "\rrecords another change: the log or the backup folder\rwas put back from another "
             "time. Nothing was undone.";
    case Reason::kBackupGone:
      return head + r.path + " is missing.";
    case Reason::kBadState:
      return head + r.path + " is not as Zembra wrote it.";
    case Reason::kUntrusted:
      return head + r.unsafe->dos_path + " " + std::string(kUnsafeFileInShort) + ".";
    case Reason::kHostError:
      return head + std::string(r.error->what());
    case Reason::kBoardDiffers:
      break;
    // These three returned before the head was built, so they do not get this far.
    case Reason::kNothingLogged:
    case Reason::kUnreadableLine:
    case Reason::kNoSuchChange:
      return {};
  }
  std::string text = head + "the board is no longer as it left it:";
  for (std::size_t i = 0; i < r.differences.size() && i < kDifferencesListed; ++i) {
    text += "\r" + difference_text(r.differences[i]);
  }
  // With 23 differences the loop lists 20 and this adds "and 3 more."; with exactly 20 nothing is
  // added.
  if (r.differences.size() > kDifferencesListed) {
    text += "\rand " + std::to_string(r.differences.size() - kDifferencesListed) + " more.";
  }
  return text;
}

std::string undo_not_done_text(const board::UndoPlan& plan, const board::UndoResult& result,
                               std::string_view message_dir) {
  return change_not_done_text(result.renumbering, "Undoing " + logged_change_text(plan.entry),
                              message_dir);
}

}  // namespace zembra::texts
