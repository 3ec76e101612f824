#include "texts/operator_texts.h"

#include "board/journal.h"
#include "host/number.h"

namespace zembra::texts {

namespace {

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

// The error that stopped a swap.
std::string failure_text(const board::SwapResult& r) {
  return "Swap of" + pair_text(r.x, r.y) + " failed:\r" + std::string(r.error->what());
}

// What refused a swap before it wrote anything.
std::string obstacle_text(const board::SwapResult& r, std::string_view dir) {
  const std::string in_dir = "\rin " + std::string(dir);
  switch (r.obstacle) {
    case board::Obstacle::kJournalPresent:
      return r.obstacle_name + " of an unfinished swap\ris in " + std::string(dir);
    case board::Obstacle::kMissingFile:
      return "Missing message file " + r.obstacle_name + in_dir;
    case board::Obstacle::kUnfinishedJournal:
    case board::Obstacle::kTemporaryNameTaken:
      return r.obstacle_name + " is in the way" + in_dir;
    case board::Obstacle::kNotWritable:
      return r.obstacle_name + "\rcannot be written (it is read-only)";
    case board::Obstacle::kHostError:
    case board::Obstacle::kNone:
      break;
  }
  return failure_text(r);
}

std::string undo_failed_text(const board::SwapResult& r, std::string_view dir) {
  return failure_text(r) + "\rPutting it back failed too:\r" + r.undo_error->what() + "\r" +
         places_text(dir, r.x, r.y, r.places) + "\r" + std::string(board::kJournalName) +
         " is kept: the next start puts back\rthe rest, records included.";
}

std::string unconfirmed_text(const std::optional<host::RuntimeError>& error) {
  return error ? "\rThe disk did not confirm it:\r" + std::string(error->what()) : "";
}

}  // namespace

std::string swap_not_done_text(const board::SwapResult& r, std::string_view dir) {
  switch (r.status) {
    case board::SwapStatus::kRefused: {
      std::string text = obstacle_text(r, dir) + std::string(kNothingChanged);
      for (const std::string& left : r.leftovers) {
        text += "\r" + left + " is left over and must be deleted.";
      }
      return text;
    }
    case board::SwapStatus::kPutBack:
      return failure_text(r) + std::string(kNothingChanged) + unconfirmed_text(r.unconfirmed);
    case board::SwapStatus::kLeftForRecovery:
      return undo_failed_text(r, dir);
    case board::SwapStatus::kDone:
      break;
  }
  return {};
}

std::string journal_removal_unconfirmed_text(const std::optional<host::RuntimeError>& error,
                                             std::string_view what) {
  if (!error) return {};
  return "The disk did not confirm that " + std::string(board::kJournalName) + "\rwas removed:\r" +
         error->what() + "\rShould the power fail before it is written,\rthe next start puts " +
         std::string(what) + " back.";
}

std::string sort_outcome_text(const board::SortResult& r, std::string_view dir) {
  const std::string unconfirmed =
      r.unconfirmed ? "\r" + journal_removal_unconfirmed_text(r.unconfirmed, "the last exchange")
                    : "";
  if (r.finished) return "Conferences Have Been ReOrdered." + unconfirmed;
  const std::string in_order = r.positions_done == 0
                                   ? "No position was put in order."
                                   : "Positions 1 to" + number(r.positions_done) + " of" +
                                         number(r.conference_count) + " are in order.";
  std::string text = "Sorting stopped at position" + number(r.positions_done + 1) + ".";
  if (r.stop_requested) {
    return text + "\rThe program was asked to end.\r" + in_order +
           "\rEvery conference kept its settings and messages." + unconfirmed;
  }
  const board::SwapResult& failed = *r.failed;
  switch (failed.status) {
    case board::SwapStatus::kRefused:
      text += "\r" + obstacle_text(failed, dir);
      break;
    case board::SwapStatus::kPutBack:
      text += "\r" + failure_text(failed) + "\rThat exchange was put back." +
              unconfirmed_text(failed.unconfirmed);
      break;
    case board::SwapStatus::kLeftForRecovery:
      return text + "\r" + undo_failed_text(failed, dir) + "\r" + in_order;
    case board::SwapStatus::kDone:
      break;
  }
  return text + "\r" + in_order + "\rEvery conference kept its settings and messages." +
         unconfirmed;
}

std::string journal_doubt_text(const board::RecoveryResult& r) {
  using board::JournalDoubt;
  const std::string pair = "conferences" + pair_text(r.x, r.y);
  std::string why;
  switch (r.doubt) {
    case JournalDoubt::kUnreadable:
      why = "it could not be read (" + std::string(r.error->what()) + ")";
      break;
    case JournalDoubt::kSize:
      why = "its size is " + std::to_string(r.size) + " bytes";
      break;
    case JournalDoubt::kNotOurs:
      why = r.error ? "it cannot be trusted (" + std::string(r.error->what()) + ")"
                    : "it is not a journal this program wrote";
      break;
    case JournalDoubt::kChecksum:
      why = "its checksum is wrong";
      break;
    case JournalDoubt::kNumbers:
      why = "it does not name two conferences of this board";
      break;
    case JournalDoubt::kCircuitNetOff:
      why = "it holds CircuitNet entries\rand CircuitNet is not in use now";
      break;
    case JournalDoubt::kRecordsDiffer:
      why = "records" + pair_text(r.x, r.y) + " of SFMCONF.DAT\rare not the ones it saved";
      break;
    case JournalDoubt::kEntriesDiffer:
      why = "entries" + pair_text(r.x, r.y) + " of CNCONFS.CFG\rare not the ones it saved";
      break;
    case JournalDoubt::kConferenceFileUnreadable:
      why = "SFMCONF.DAT could not be read (" + std::string(r.error->what()) + ")";
      break;
    case JournalDoubt::kNamesMatchNoPoint:
      why = "the message files of " + pair + "\rmatch no point of the swap it recorded";
      break;
    case JournalDoubt::kNone:
      break;
  }
  return why;
}

std::string recovery_text(const board::RecoveryResult& r, std::string_view message_dir) {
  using board::RecoveryStatus;
  const std::string pair = "conferences" + pair_text(r.x, r.y);
  switch (r.status) {
    case RecoveryStatus::kNothing:
      return {};
    case RecoveryStatus::kUnfinishedNotDeleted:
      return r.journal + "\rof a swap that never began could not be deleted:\r" + r.error->what();
    case RecoveryStatus::kRolledBack:
      return "An interrupted swap of " + pair + " was rolled back" +
             (r.unconfirmed ? "." + unconfirmed_text(r.unconfirmed) : ".");
    case RecoveryStatus::kFailed:
      return "Putting back an interrupted swap of " + pair + " failed:\r" + r.error->what() + "\r" +
             places_text(message_dir, r.x, r.y, r.places) + "\r" + r.journal +
             " is kept for the next start.";
    case RecoveryStatus::kLeftAlone:
      break;
  }
  return r.journal + "\rwas left untouched because " + journal_doubt_text(r) +
         ".\rNo swap was put back.";
}

std::string sort_report_text(const board::SortResult& result, std::string_view message_dir,
                             std::string_view start_time, std::string_view end_time) {
  return sort_outcome_text(result, message_dir) + "\rEnd Time     =" + std::string(end_time) +
         "\rStart Time   =" + std::string(start_time);
}

std::string board_in_use_text(const board::BoardInUse& in_use) {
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
