#include <filesystem>
#include <string>

#include "data/message_base.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/number.h"
#include "host/text.h"
#include "list/all.h"
#include "list/journal.h"
#include "list/rename_plan.h"
#include "list/roll_back.h"
#include "list/swap_seam.h"

namespace zembra::list {

namespace {

// Messages are short lines joined by a carriage return.
const char* const kUnchanged = "\rNothing was changed.";

std::string bare(std::string_view name) {
  return host::trim_trailing_blanks(name);
}

// Anything at all under the name (a directory too) would stop the rename.
bool name_taken(const std::string& dos_path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(host::resolve_host_path(dos_path), ignored).type() !=
         std::filesystem::file_type::not_found;
}

std::string pair_text(std::int16_t x, std::int16_t y) {
  return host::format_integer(x) + " and" + host::format_integer(y);
}

// Refuses, before anything is written, a swap whose renames could not all be
// made: a missing message file, a taken temporary name, or the journal of a
// swap that has not been put back yet.
void check_before_writing(const shell::Session& session, std::int16_t x, std::int16_t y,
                          bool renames) {
  const std::string& dir = session.message_dir;
  if (name_taken(journal_path(dir))) {
    throw SwapRefused(std::string(kJournalName) + " of an unfinished swap\ris in " + dir +
                      kUnchanged);
  }
  if (name_taken(unfinished_journal_path(dir))) {
    throw SwapRefused(std::string(kUnfinishedJournalName) + " is in the way\rin " + dir +
                      kUnchanged);
  }
  if (!renames) return;
  for (std::int16_t n : {x, y}) {
    for (std::size_t e = 0; e < kHst; ++e) {
      const std::string name = slot_name(dir, n, n, e, Slot::kX);
      if (!host::file_exists(name)) {
        throw SwapRefused("Missing message file " + slot_name("", n, n, e, Slot::kX) + "\rin " +
                          dir + kUnchanged);
      }
    }
  }
  for (std::size_t e = 0; e < kTemporaryNames.size(); ++e) {
    if (name_taken(slot_name(dir, x, y, e, Slot::kTemporary))) {
      throw SwapRefused(bare(kTemporaryNames[e]) + " is in the way\rin " + dir + kUnchanged);
    }
  }
}

Journal take_journal(shell::Session& session, std::int16_t x, std::int16_t y, bool renames) {
  Journal j;
  j.x = x;
  j.y = y;
  j.record_x = session.conference_file->read(x);
  j.record_y = session.conference_file->read(y);
  j.circuitnet = session.circuitnet_in_use;
  if (j.circuitnet) {
    j.entry_count = static_cast<std::int32_t>(session.circuitnet_table->entry_count());
    j.entry_x = session.circuitnet_table->read(x);
    j.entry_y = session.circuitnet_table->read(y);
  }
  if (renames) {
    j.hst_x = host::file_exists(slot_name(session.message_dir, x, y, kHst, Slot::kX));
    j.hst_y = host::file_exists(slot_name(session.message_dir, x, y, kHst, Slot::kY));
  }
  return j;
}

std::string failure(std::int16_t x, std::int16_t y, const host::RuntimeError& error) {
  return "Swap of" + pair_text(x, y) + " failed:\r" + error.what();
}

// The journal on disk under its name, before anything else is written.
JournalFile open_journal(std::string_view dir, const Journal& j) {
  const std::string path = unfinished_journal_path(dir);
  try {
    JournalFile file(path);
    try {
      file.write(j);
      file.rename_to(journal_path(dir));
    } catch (const host::RuntimeError&) {
      if (undo_held_back()) throw;
      file.remove();
      throw;
    }
    return file;
  } catch (const host::RuntimeError& error) {
    if (undo_held_back()) throw;
    std::string text = failure(j.x, j.y, error) + kUnchanged;
    for (const std::string& left : {path, journal_path(dir)}) {
      if (host::file_exists(left)) text += "\r" + left + " is left over and must be deleted.";
    }
    throw SwapRefused(text);
  }
}

// The records, each at the other's number, then the CircuitNet entries.
void write_exchange(shell::Session& session, const Journal& j,
                    const data::ConferenceRecord& record_x,
                    const data::ConferenceRecord& record_y) {
  session.conference_file->write(j.x, record_y);
  session.conference_file->write(j.y, record_x);
  if (session.circuitnet_in_use) {
    session.circuitnet_table->write(j.x, j.entry_y);
    session.circuitnet_table->write(j.y, j.entry_x);
  }
}

}  // namespace

void SwapConferences(shell::Session& session, const data::ConferenceRecord& record_x,
                     const data::ConferenceRecord& record_y, std::int16_t x, std::int16_t y) {
  session.ui.window("Listview")
      .set_caption("Swapping" + host::format_integer(x) + " to " + host::format_integer(y));

  const std::string& dir = session.message_dir;
  // Every rename target and free name is looked up in any spelling; one
  // listing of the message directory serves the whole swap.
  const host::DirectoryListing listing(dir);
  const bool renames = data::number_text(x) != data::number_text(y);
  check_before_writing(session, x, y, renames);

  Journal journal;
  try {
    journal = take_journal(session, x, y, renames);
  } catch (const host::RuntimeError& error) {
    throw SwapRefused(failure(x, y, error) + kUnchanged);
  }
  const RenamePlan plan = plan_renames(journal.hst_x, journal.hst_y, !renames);
  if (!renames) {
    // One conference onto itself: the same bytes go back, nothing to journal.
    write_exchange(session, journal, record_x, record_y);
    return;
  }
  JournalFile file = open_journal(dir, journal);

  SwapProgress progress{std::vector<bool>(plan.steps.size()), false};
  try {
    write_exchange(session, journal, record_x, record_y);
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
      if (k == plan.parked) {
        // The parking renames must be on disk before the mark says so.
        host::sync_directory_of(file.path());
        file.set_parked(journal, true);
        progress.parked_marked = true;
      }
      const Rename& r = plan.steps[k];
      host::rename_file(slot_name(dir, x, y, r.extension, r.from),
                        slot_name(dir, x, y, r.extension, r.to));
      progress.done[k] = true;
    }
    // Everything the swap changed is durable before the journal goes.
    session.conference_file->file().sync();
    if (session.circuitnet_in_use) session.circuitnet_table->file().sync();
    host::sync_directory_of(file.path());
    file.remove();
  } catch (const host::RuntimeError& error) {
    if (undo_held_back()) throw;
    const std::string failed = failure(x, y, error);
    try {
      roll_back(session, journal, plan, progress, file);
    } catch (const host::RuntimeError& undo_error) {
      throw SwapRefused(failed + "\rPutting it back failed too:\r" + undo_error.what() + "\r" +
                        describe_files(dir, journal, plan, progress) + "\r" +
                        std::string(kJournalName) +
                        " is kept: the next start puts back\rthe rest, records included.");
    }
    try {
      host::sync_directory_of(file.path());
    } catch (const host::RuntimeError& sync_error) {
      throw SwapRefused(failed + kUnchanged + "\rThe disk did not confirm it:\r" +
                        sync_error.what());
    }
    throw SwapRefused(failed + kUnchanged);
  }
  // The swap is complete. Should this sync fail, a power loss could bring the
  // journal back, and the next start would put the board back as before this
  // swap, consistently; the error still ends the run, as any disk fault does.
  host::sync_directory_of(file.path());
}

}  // namespace zembra::list
