/*
 * Words the outcome of swaps, sorts, undos and start-up recovery for message boxes, with lines
 * joined by a carriage return. change_not_done_text is the centre: swaps and sorts pass their
 * result through it with a phrase for what was tried, and its status picks between a refusal, a
 * change put back, one left for recovery and one done with doubts. recovery_text does the same for
 * a journal found at start-up and leans on journal_doubt_text when that journal was left alone.
 * Small helpers supply the fragments, and whether a fragment brings its own leading carriage
 * return matters wherever they are joined.
 */
#include "texts/operator_texts.h"

#include "board/journal.h"
#include "host/number.h"

namespace zembra::texts {

namespace {

// The number comes with a blank in front, which is why the texts around it have none: "conference"
// and 3 make "conference 3". Adding a blank at a call would double it.
std::string number(int n) {
  return host::format_integer(n);
}

std::string pair_text(std::int16_t x, std::int16_t y) {
  return number(x) + " and" + number(y);
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// When neither list of places is known, the operator is sent to look in the directory instead of
// being shown two empty lists.
std::string places_text(std::string_view dir, std::int16_t x, std::int16_t y,
                        const board::FilePlaces& places) {
  if (places.of_x.empty() && places.of_y.empty()) {
    return "See the message files of conferences" + pair_text(x, y) + " in " + std::string(dir) +
           ".";
  }
  return "In " + std::string(dir) + ":\rconference" + number(x) + "'s files are now " +
         joined(places.of_x) + ";\rconference" + number(y) + "'s files are " + joined(places.of_y) +
         ".";
}

// The error that stopped a change.
std::string failure_text(const board::RenumberResult& r, std::string_view what) {
  // error must be set: each status or obstacle that ends up here has to bring the error that
  // stopped it.
  return std::string(what) + " failed:\r" + std::string(r.error->what());
}

// What refused a change before it wrote anything.
std::string obstacle_text(const board::RenumberResult& r, std::string_view what,
                          std::string_view dir) {
  const std::string in_dir = "\rin " + std::string(dir);
  // Most obstacles are about one file or folder, named by obstacle_name. kHostError has only an
  // error to tell, so it leaves the switch for failure_text, and so does kNone.
  switch (r.obstacle) {
    case board::Obstacle::kJournalPresent:
      return r.obstacle_name + " of an unfinished change\ris in " + std::string(dir);
    case board::Obstacle::kMissingFile:
      return "Missing message file " + r.obstacle_name + in_dir;
    case board::Obstacle::kUnfinishedJournal:
    case board::Obstacle::kTemporaryNameTaken:
    case board::Obstacle::kNameTaken:
      return r.obstacle_name + " is in the way" + in_dir;
    case board::Obstacle::kNotWritable:
      return r.obstacle_name + "\rcannot be written (it is read-only)";
    case board::Obstacle::kInUse:
      return file_in_use_text(r.obstacle_name);
    case board::Obstacle::kPartialRecord:
      return r.obstacle_name +
             "\rends in a partial record, which a change\rof the count would lose";
    case board::Obstacle::kLongTable:
      return r.obstacle_name + "\rhas entries past the last conference";
    case board::Obstacle::kUntrustedFolder:
      return r.obstacle_name + "\ris missing, a link or not Zembra's";
    case board::Obstacle::kNotARenumbering:
      return std::string(what) + " does not fit this board's numbers";
    case board::Obstacle::kHostError:
    case board::Obstacle::kNone:
      break;
  }
  return failure_text(r, what);
}

std::string undo_failed_text(const board::RenumberResult& r, std::string_view what,
                             std::string_view dir) {
  // Two errors are needed here: error stopped the change, and undo_error then stopped putting it
  // back.
  std::string text =
      failure_text(r, what) + "\rPutting it back failed too:\r" + r.undo_error->what() + "\r";
  // An x of 0 means the change was not about a pair of conferences, so there are no places to
  // list.
  if (r.x != 0) text += places_text(dir, r.x, r.y, r.places) + "\r";
  return text + std::string(board::kJournalName) +
         " is kept: the next start finishes\ror puts back the rest, records included.";
}

// The text brings its own leading carriage return, so it can be appended as it is and adds no
// blank line when nothing was taken.
std::string taken_text(bool taken) {
  return taken ? "\r" + std::string(board::kJournalName) +
                     " was moved or replaced while the change held it;\rwhat is under that "
                     "name now was left as it is."
               : "";
}

std::string unconfirmed_text(const std::optional<host::RuntimeError>& error) {
  return error ? "\rThe disk did not confirm it:\r" + std::string(error->what()) : "";
}

// What a change done leaves in doubt, each on a line of its own after the
// report of the change.
std::string done_doubts_text(bool journal_taken,
                             const std::optional<host::RuntimeError>& unconfirmed) {
  const std::string removal = journal_removal_unconfirmed_text(unconfirmed);
  // The removal text has no leading carriage return because other callers can use it alone; one is
  // added here only when there is a text, which keeps an empty result empty.
  return taken_text(journal_taken) + (removal.empty() ? removal : "\r" + removal);
}

// "conferences 3 and 12" for a swap, "12 conferences" for any other.
std::string conferences_text(const board::RecoveryResult& r) {
  // pair_text brings its own leading blank, while std::to_string does not, so only the second form
  // has to supply one before its word: "conferences 3 and 12", "1 conference".
  if (r.exchange) return "conferences" + pair_text(r.x, r.y);
  return std::to_string(r.moved) + (r.moved == 1 ? " conference" : " conferences");
}

// "swap of conferences 3 and 12", "change of 12 conferences".
std::string interrupted_text(const board::RecoveryResult& r) {
  return std::string(r.exchange ? "swap of " : "change of ") + conferences_text(r);
}

}  // namespace

std::string file_in_use_text(std::string_view dos_path) {
  return std::string(dos_path) + "\ris in use by another program";
}

// The phrase in what opens the sentence, so it needs a capital: "The sort" gives "The sort
// failed:". dir is used only to tell where the message files are.
std::string change_not_done_text(const board::RenumberResult& r, std::string_view what,
                                 std::string_view dir) {
  switch (r.status) {
    case board::SwapStatus::kRefused: {
      std::string text = obstacle_text(r, what, dir) + std::string(kNothingChanged);
      // A refused change can still leave files behind, and each one gets its own line after the
      // statement that nothing changed.
      for (const std::string& left : r.leftovers) {
        text += "\r" + left + " is left over and must be deleted.";
      }
      return text;
    }
    case board::SwapStatus::kPutBack:
      // The change was taken back, so the board is as before; what the disk did not confirm is
      // added last and is empty when there is no such error.
      return failure_text(r, what) + std::string(kNothingChanged) + unconfirmed_text(r.unconfirmed);
    case board::SwapStatus::kLeftForRecovery:
      return undo_failed_text(r, what, dir);
    case board::SwapStatus::kDone: {
      const std::string doubts = done_doubts_text(r.journal_taken, r.unconfirmed);
      // The doubts start with a carriage return meant for text in front of them. With none here it
      // is cut off, and the test for empty comes first because substr(1) on an empty string
      // throws. An empty result means the change was done and nothing is in doubt.
      return doubts.empty() ? doubts : doubts.substr(1);
    }
  }
  return {};
}

std::string swap_not_done_text(const board::SwapResult& r, std::string_view dir) {
  return change_not_done_text(r, "Swap of" + pair_text(r.x, r.y), dir);
}

std::string journal_removal_unconfirmed_text(const std::optional<host::RuntimeError>& error) {
  if (!error) return {};
  return "The disk did not confirm that " + std::string(board::kJournalName) + "\rwas removed:\r" +
         error->what() +
         "\rShould the power fail before it is written,\rthe journal can come back: the board "
         "stays\ras the change left it, and the next start says so.";
}

std::string sort_outcome_text(const board::SortResult& r, std::string_view dir) {
  // A finished sort may still carry doubts, which follow on lines of their own. Otherwise failed
  // must be set, since its result explains what stopped the sort.
  if (r.finished) {
    return "Conferences Have Been ReOrdered." + done_doubts_text(r.journal_taken, r.unconfirmed);
  }
  // The sort is one change: what stopped it left every conference where it was.
  return "The conferences were not sorted.\r" + change_not_done_text(*r.failed, "The sort", dir);
}

// Gives a clause to follow "because", without a capital or a full stop, as recovery_text and
// fault_text put it inside their own sentences. It may contain carriage returns. kNone gives an
// empty text.
std::string journal_doubt_text(const board::RecoveryResult& r) {
  using board::JournalDoubt;
  const std::string subject = conferences_text(r);
  std::string why;
  switch (r.doubt) {
    case JournalDoubt::kUnreadable:
      why = "it could not be read (" + std::string(r.error->what()) + ")";
      break;
    case JournalDoubt::kSize:
      why = "its size is " + std::to_string(r.size) + " bytes";
      break;
    case JournalDoubt::kNotOurs:
      // error is optional for this doubt, unlike for the unreadable journal and conference file,
      // where it is dereferenced untested.
      why = r.error ? "it cannot be trusted (" + std::string(r.error->what()) + ")"
                    : "it is not a journal this program wrote";
      break;
    case JournalDoubt::kChecksum:
      why = "its checksum is wrong";
      break;
    case JournalDoubt::kNumbers:
      why = "its numbers are not a renumbering of this board";
      break;
    case JournalDoubt::kChangeLogged:
      why = "its change #" + std::to_string(r.change) + " is logged as done";
      break;
    case JournalDoubt::kOlderChange:
      why = "its change #" + std::to_string(r.change) + " is older than the newest logged";
      break;
    case JournalDoubt::kLogUnreadable:
      why = "the log that would tell whether its change\ris done cannot be read";
      break;
    case JournalDoubt::kCircuitNetOff:
      why = "it holds CircuitNet entries\rand CircuitNet is not in use now";
      break;
    case JournalDoubt::kRecordsDiffer:
      why =
          "the records of SFMCONF.DAT and CNCONFS.CFG it touches\rare neither as it found them "
          "nor as it left them";
      break;
    case JournalDoubt::kEntriesDiffer:
      why = "entries" + pair_text(r.x, r.y) + " of CNCONFS.CFG\rare not the ones it saved";
      break;
    case JournalDoubt::kConferenceFileUnreadable:
      why = "SFMCONF.DAT could not be read (" + std::string(r.error->what()) + ")";
      break;
    case JournalDoubt::kNamesMatchNoPoint:
      // The subject already holds its noun, so a swap reads "the message files of the conferences
      // 3 and 12".
      why = "the message files of the " + subject + "\rmatch no point of the change it recorded";
      break;
    case JournalDoubt::kNone:
      break;
  }
  return why;
}

std::string recovery_text(const board::RecoveryResult& r, std::string_view message_dir) {
  using board::RecoveryStatus;
  // The full stop is part of this ending, so that an unconfirmed write can follow it on new lines.
  const std::string done = r.unconfirmed ? "." + unconfirmed_text(r.unconfirmed) : ".";
  switch (r.status) {
    case RecoveryStatus::kNothing:
      return {};
    case RecoveryStatus::kUnfinishedNotDeleted:
      return r.journal + "\rof a change that never began could not be deleted:\r" + r.error->what();
    case RecoveryStatus::kRolledBack:
      return "An interrupted " + interrupted_text(r) + " was rolled back" + done;
    case RecoveryStatus::kFinished:
      return "An interrupted " + interrupted_text(r) +
             " had made all its renames;\rit was finished" + done;
    case RecoveryStatus::kFailed:
      return "Putting right an interrupted " + interrupted_text(r) + " failed:\r" +
             r.error->what() + "\r" +
             (r.exchange ? places_text(message_dir, r.x, r.y, r.places) + "\r" : "") + r.journal +
             " is kept for the next start.";
    // The one status that leaves the switch: the journal was not acted on, and the doubt about it
    // is the reason given.
    case RecoveryStatus::kLeftAlone:
      break;
  }
  return r.journal + "\rwas left untouched because " + journal_doubt_text(r) +
         ".\rNothing was put back.";
}

std::string sort_report_text(const board::SortResult& result, std::string_view message_dir,
                             std::string_view start_time, std::string_view end_time) {
  // The outcome comes first, whether the sort finished or not, and then the end time above the
  // start time.
  return sort_outcome_text(result, message_dir) + "\rEnd Time     =" + std::string(end_time) +
         "\rStart Time   =" + std::string(start_time);
}

std::string board_in_use_text(const board::BoardInUse& in_use) {
  // A pid of 0 or less counts as unknown and is left out, whereas below a uid of 0 is shown, since
  // 0 is a real user number.
  const std::string process =
      in_use.pid > 0 ? " (process " + std::to_string(in_use.pid) + ")" : std::string();
  if (!in_use.zembra) {
    const std::string user =
        in_use.uid >= 0 ? "a process of user " + std::to_string(in_use.uid) : "another process";
    return in_use.conference_file + "\ris locked by " + user + process +
           ".\rZembra changes nothing while it is.";
  }
  return in_use.conference_file + "\ris in use by another Zembra" + process +
         ".\rOnly one Zembra at a time may work on a board.";
}

}  // namespace zembra::texts
