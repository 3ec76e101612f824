#include <optional>
#include <string>

#include "data/message_base.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/number.h"
#include "host/text_file.h"
#include "list/all.h"
#include "list/journal.h"
#include "list/rename_plan.h"
#include "list/roll_back.h"

namespace zembra::list {

namespace {

const char* const kNothingPutBack = "\rNo swap was put back.";

// Which renames of the plan the names in the directory show as made. Each
// extension's renames depend on one another, so each has gone through a
// prefix of its own; the parked mark says whether all parking renames were
// made, which is the only thing the names cannot tell (before the first rename
// and after the last, x and y both exist and no temporary name does).
std::optional<SwapProgress> progress_from_names(std::string_view dir, const Journal& j,
                                                const RenamePlan& plan, bool parked) {
  SwapProgress progress{std::vector<bool>(plan.steps.size()), parked};
  for (std::size_t e = 0; e < kExtensions.size(); ++e) {
    std::vector<std::size_t> steps;
    std::size_t parking = 0;
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
      if (plan.steps[k].extension != e) continue;
      steps.push_back(k);
      if (k < plan.parked) ++parking;
    }
    const std::array<bool, 3> actual = {
        host::file_exists(slot_name(dir, j.x, j.y, e, Slot::kX)),
        host::file_exists(slot_name(dir, j.x, j.y, e, Slot::kY)),
        host::file_exists(slot_name(dir, j.x, j.y, e, Slot::kTemporary))};
    std::array<bool, 3> expected = {e != kHst || j.hst_x, e != kHst || j.hst_y, false};
    std::optional<std::size_t> match;
    for (std::size_t made = 0; made <= steps.size(); ++made) {
      if (made > 0) {
        const Rename& r = plan.steps[steps[made - 1]];
        expected[static_cast<std::size_t>(r.from)] = false;
        expected[static_cast<std::size_t>(r.to)] = true;
      }
      const bool allowed = parked ? made >= parking : made <= parking;
      if (!allowed || expected != actual) continue;
      if (match) return std::nullopt;
      match = made;
    }
    if (!match) return std::nullopt;
    for (std::size_t i = 0; i < *match; ++i) progress.done[steps[i]] = true;
  }
  return progress;
}

}  // namespace

std::optional<std::string> RecoverInterruptedSwap(shell::Session& session) {
  const std::string& dir = session.message_dir;
  const host::DirectoryListing listing(dir);
  const std::string unfinished = unfinished_journal_path(dir);
  if (host::file_exists(unfinished)) {
    // Cut short before it had its name: the swap had not changed anything.
    try {
      host::delete_file(unfinished);
      host::sync_directory_of(unfinished);
    } catch (const host::RuntimeError& error) {
      return unfinished + "\rof a swap that never began could not be deleted:\r" +
             std::string(error.what());
    }
  }
  const std::string path = journal_path(dir);
  if (!host::file_exists(path)) return std::nullopt;

  const std::string untouched = path + "\rwas left untouched because ";
  std::string why;
  std::optional<JournalContents> contents;
  try {
    contents = decode_journal(host::read_file_bytes(path), why);
  } catch (const host::RuntimeError& error) {
    why = std::string("it could not be read (") + error.what() + ")";
  }
  if (!contents) return untouched + why + "." + kNothingPutBack;
  const Journal& j = contents->journal;
  const std::string pair =
      "conferences" + host::format_integer(j.x) + " and" + host::format_integer(j.y);
  if (j.circuitnet && !session.circuitnet_in_use) {
    return untouched + "it holds CircuitNet entries\rand CircuitNet is not in use now." +
           kNothingPutBack;
  }

  // Each record holds one of the two the journal saved (both, or the one
  // written first twice) unless the paths now name another board; putting
  // records back there would overwrite conferences that were never swapped.
  const auto saved = [&j](const data::ConferenceRecord& r) {
    return r == j.record_x || r == j.record_y;
  };
  try {
    if (!saved(session.conference_file->read(j.x)) || !saved(session.conference_file->read(j.y))) {
      return untouched + "records" + host::format_integer(j.x) + " and" +
             host::format_integer(j.y) + " of SFMCONF.DAT\rare not the ones it saved." +
             kNothingPutBack;
    }
  } catch (const host::RuntimeError& error) {
    return untouched + "SFMCONF.DAT could not be read (" + error.what() + ")." + kNothingPutBack;
  }

  const RenamePlan plan =
      plan_renames(j.hst_x, j.hst_y, data::number_text(j.x) == data::number_text(j.y));
  std::optional<SwapProgress> progress = progress_from_names(dir, j, plan, contents->parked);
  if (!progress) {
    return untouched + "the message files of " + pair +
           "\rmatch no point of the swap it recorded." + kNothingPutBack;
  }
  try {
    JournalFile file(path);
    roll_back(session, j, plan, *progress, file);
  } catch (const host::RuntimeError& error) {
    return "Putting back an interrupted swap of " + pair + " failed:\r" + error.what() + "\r" +
           describe_files(dir, j, plan, *progress) + "\r" + path + " is kept for the next start.";
  }
  const std::string done = "An interrupted swap of " + pair + " was rolled back";
  try {
    host::sync_directory_of(path);
  } catch (const host::RuntimeError& error) {
    return done + ".\rThe disk did not confirm it:\r" + std::string(error.what());
  }
  return done + ".";
}

}  // namespace zembra::list
