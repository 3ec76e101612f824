/*
 * Words each kind of board fault as a single line, mostly led by the path of the file concerned.
 * The fields count and conference change meaning from kind to kind, so each case has to match what
 * the check stored for it. Journal faults go through journal_text, which borrows the wording of a
 * doubt from journal_doubt_text.
 */
#include "texts/fault_texts.h"

#include "board/conference_record.h"
#include "texts/operator_texts.h"
#include "texts/unsafe_file_texts.h"

namespace zembra::texts {
namespace {

// Operator texts break their lines with a carriage return, but a fault has to stay on one line, so
// each return becomes a blank.
std::string without_line_breaks(std::string text) {
  for (char& c : text) {
    if (c == '\r') c = ' ';
  }
  return text;
}

std::string journal_text(const board::Fault& f, const std::string& path) {
  const std::string kind = f.exchange ? "swap" : "change";
  const std::string subject =
      f.exchange ? "conferences " + std::to_string(f.x) + " and " + std::to_string(f.y)
                 : std::to_string(f.moved) + " conferences";
  if (f.doubt == board::JournalDoubt::kNone) {
    return path + " is the journal of an interrupted " + kind + " of " + subject +
           (f.finishes ? ": every rename was made, and the next start finishes it"
                       : ": the next start rolls that " + kind + " back");
  }
  // journal_doubt_text takes a RecoveryResult, so the fault's values are carried into one; count
  // goes in as the journal's size in bytes.
  board::RecoveryResult r;
  r.x = f.x;
  r.y = f.y;
  r.moved = f.moved;
  r.exchange = f.exchange;
  r.doubt = f.doubt;
  r.size = static_cast<long>(f.count);
  r.error = f.error;
  return path + " is the journal of an interrupted change: the next start leaves it untouched " +
         "because " + without_line_breaks(journal_doubt_text(r)) +
         ", and no change runs while it is there";
}

}  // namespace

std::string fault_text(const board::Fault& f) {
  using Kind = board::Fault::Kind;
  // front() is undefined on an empty vector, so a fault without names gets an empty path.
  const std::string path = f.names.empty() ? "" : f.dir + f.names.front();
  switch (f.kind) {
    case Kind::kMissingMessageFile:
      return path + " is missing (conference " + std::to_string(f.conference) + ")";
    case Kind::kFilePastLastConference:
      return path + " is numbered past the last conference (" + std::to_string(f.count) + ")";
    case Kind::kNamesDifferOnlyInCase: {
      std::string text;
      for (std::size_t i = 0; i < f.names.size(); ++i) {
        // Commas join all but the last name, which gets "and": three names read "A, B and C", each
        // with the directory in front.
        text += (i == 0 ? "" : i + 1 == f.names.size() ? " and " : ", ") + f.dir + f.names[i];
      }
      return text + " differ only in case or trailing blanks";
    }
    case Kind::kTemporaryName:
      return path + " is a leftover temporary name: every swap is refused while it is there";
    case Kind::kUnfinishedJournal:
      return path + " is left from a swap that never began: the next start deletes it";
    case Kind::kJournal:
      return journal_text(f, path);
    case Kind::kShortCircuitNetTable:
      // Here conference is a total, not a conference's number: 5 and 8 give "has 5 entries for 8
      // conferences".
      return path + " has " + std::to_string(f.count) + " entries for " +
             std::to_string(f.conference) + " conferences";
    case Kind::kPartialRecord:
      return path + " is " + std::to_string(f.count) + " bytes long, not a whole number of " +
             std::to_string(board::ConferenceRecord::kSize) + "-byte records";
    case Kind::kTooManyConferences:
      return "The board has " + std::to_string(f.count) + " conferences, more than 999";
    case Kind::kUnreadableLog:
      return path + " could not be read (" +
             (f.error ? std::string(f.error->what()) : "it " + std::string(kUnsafeFileInShort)) +
             "): undo cannot reverse any change";
    case Kind::kLogLinesNotOurs: {
      const std::string lines =
          f.count == 1 ? "1 line that is" : std::to_string(f.count) + " lines that are";
      // Here conference serves as a flag: any value but 0 means the last line is among those
      // counted.
      return path + " holds " + lines + " no change Zembra logged" +
             (f.conference != 0 ? ", the last among them: undo cannot reverse any change" : "");
    }
  }
  return {};
}

}  // namespace zembra::texts
