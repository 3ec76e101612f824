#include "list/roll_back.h"

#include <array>

#include "host/dos_path.h"
#include "host/number.h"
#include "host/text.h"

namespace zembra::list {

namespace {

void undo_steps(std::string_view dir, const Journal& j, const RenamePlan& plan,
                SwapProgress& progress, std::size_t from_step) {
  for (std::size_t k = plan.steps.size(); k-- > from_step;) {
    if (!progress.done[k]) continue;
    const Rename& r = plan.steps[k];
    host::rename_file(slot_name(dir, j.x, j.y, r.extension, r.to),
                      slot_name(dir, j.x, j.y, r.extension, r.from));
    progress.done[k] = false;
  }
}

}  // namespace

void roll_back(shell::Session& session, const Journal& j, const RenamePlan& plan,
               SwapProgress& progress, JournalFile& file) {
  const std::string& dir = session.message_dir;
  undo_steps(dir, j, plan, progress, plan.parked);
  if (progress.parked_marked) {
    // Only parked files are left to fetch back: from here on the names alone
    // tell every point of the undo, so the mark must go before they move.
    host::sync_directory_of(file.path());
    file.set_parked(j, false);
    progress.parked_marked = false;
  }
  undo_steps(dir, j, plan, progress, 0);
  host::sync_directory_of(file.path());

  session.conference_file->write(j.x, j.record_x);
  session.conference_file->write(j.y, j.record_y);
  session.conference_file->file().sync();
  if (j.circuitnet) {
    // An entry that lay past the old end of the table goes back as the zero
    // bytes it read as; the table keeps its new length.
    session.circuitnet_table->write(j.x, j.entry_x);
    session.circuitnet_table->write(j.y, j.entry_y);
    session.circuitnet_table->file().sync();
  }
  file.remove();
}

std::string describe_files(std::string_view message_dir, const Journal& j, const RenamePlan& plan,
                           const SwapProgress& progress) {
  // owner[e][slot]: 'x' or 'y' for the conference whose file the name holds.
  std::array<std::array<char, 3>, kExtensions.size()> owner{};
  for (std::size_t e = 0; e < kExtensions.size(); ++e) {
    owner[e] = {(e != kHst || j.hst_x) ? 'x' : '\0', (e != kHst || j.hst_y) ? 'y' : '\0', '\0'};
  }
  for (std::size_t k = 0; k < plan.steps.size(); ++k) {
    if (!progress.done[k]) continue;
    const Rename& r = plan.steps[k];
    auto& names = owner[r.extension];
    names[static_cast<std::size_t>(r.to)] = names[static_cast<std::size_t>(r.from)];
    names[static_cast<std::size_t>(r.from)] = '\0';
  }
  const auto list_of = [&](char who) {
    std::string text;
    for (std::size_t e = 0; e < kExtensions.size(); ++e) {
      for (Slot slot : {Slot::kX, Slot::kY, Slot::kTemporary}) {
        if (owner[e][static_cast<std::size_t>(slot)] != who) continue;
        if (!text.empty()) text += ", ";
        text += host::trim_trailing_blanks(slot_name("", j.x, j.y, e, slot));
      }
    }
    return text;
  };
  return "In " + std::string(message_dir) + ":\rconference" + host::format_integer(j.x) +
         "'s files are now " + list_of('x') + ";\rconference" + host::format_integer(j.y) +
         "'s files are " + list_of('y') + ".";
}

}  // namespace zembra::list
