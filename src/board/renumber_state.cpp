/*
 * Works out from the directory how far the renames of a journal's plan have got, then carries them
 * on or takes them back and writes the matching records. state_from_names turns the file numbers
 * it finds into done and half-made steps, or gives nullopt. finish_half_made has to run before
 * put_back or finish, which know a step only as made or not made. Those two update the state after
 * each rename, so if one throws, places_of_two can still tell where the files are.
 */
#include "board/renumber_state.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <unordered_map>

#include "host/dos_path.h"

namespace zembra::board {

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

// The steps of each file, by slot and extension: one, or two through the
// temporary name.
using StepsOfFile = std::array<std::uint32_t, 2>;

std::vector<StepsOfFile> steps_of_files(const Journal& j, const RenumberPlan& plan) {
  // One flat row per file: slot 2, extension 3 sits at 2 * 5 + 3 = 13. A file without steps keeps
  // kNone twice.
  std::vector<StepsOfFile> steps(j.slots.size() * kExtensions.size(), {kNone, kNone});
  for (std::uint32_t k = 0; k < plan.steps.size(); ++k) {
    const FileRename& r = plan.steps[k];
    StepsOfFile& of = steps[r.slot * kExtensions.size() + r.extension];
    // Steps arrive in plan order, so the first fills entry 0 and the second entry 1. There is no
    // room for a third.
    of[of[0] == kNone ? 0 : 1] = k;
  }
  return steps;
}

// The places a file passes, in order.
std::vector<Place> path_of(const StepsOfFile& steps) {
  if (steps[0] == kNone) return {};
  if (steps[1] == kNone) return {Place::kBefore, Place::kAfter};
  return {Place::kBefore, Place::kParked, Place::kAfter};
}

// Each position the renumbering touches, with the slots whose conference
// holds it before and after.
struct Touched {
  const JournalSlot* before = nullptr;
  const JournalSlot* after = nullptr;
};

// In a swap of 5 and 9, position 5 has the first slot as before and the second as after. The
// pointers lead into j.slots, so the journal must outlive the map and stay unchanged.
std::map<std::int16_t, Touched> touched_positions(const Journal& j) {
  std::map<std::int16_t, Touched> touched;
  for (const JournalSlot& s : j.slots) {
    if (s.from != 0) touched[s.from].before = &s;
    if (s.to != 0) touched[s.to].after = &s;
  }
  return touched;
}

void sync_directories(host::DirectoryIndex& index, const RenumberNames& names,
                      std::string_view message_dir) {
  host::sync_directory_of(index, journal_path(message_dir));
  // folder() ends in a slash, so a name is added to make a path that lies inside it.
  if (!names.folder().empty()) host::sync_directory_of(index, names.folder() + "x");
}

void sync_records(Board& board, const Journal& j) {
  board.conferences().file().sync_data();
  if (j.circuitnet) board.circuitnet().file().sync_data();
}

}  // namespace

bool RenumberState::all_done() const {
  return std::all_of(done.begin(), done.end(), [](bool d) { return d; });
}

bool RenumberState::none_done() const {
  // A half-made step has its done flag set as well, so all_done() can hold while a source name
  // still waits to be deleted.
  return half_made.empty() && std::none_of(done.begin(), done.end(), [](bool d) { return d; });
}

std::optional<RenumberState> state_from_names(host::DirectoryIndex& index,
                                              const RenumberNames& names, const Journal& j,
                                              const RenumberPlan& plan) {
  RenumberState state{std::vector<bool>(plan.steps.size()), {}};
  const std::vector<StepsOfFile> steps = steps_of_files(j, plan);
  // Where each file is: the one place of its way that holds it, or two
  // neighbouring ones when a rename was made as a link and not finished.
  for (std::size_t s = 0; s < j.slots.size(); ++s) {
    for (std::size_t e = 0; e < kExtensions.size(); ++e) {
      const std::uint64_t number = j.slots[s].files[e];
      const StepsOfFile& of = steps[s * kExtensions.size() + e];
      if (number == 0) continue;
      const std::vector<Place> path = path_of(of);
      if (path.empty()) return std::nullopt;  // a file no step moves
      std::vector<std::size_t> found;
      for (std::size_t i = 0; i < path.size(); ++i) {
        if (host::file_number(index, names.name(s, e, path[i])) == number) found.push_back(i);
      }
      // The file is under none of its names, or under more than one unfinished link can explain.
      if (found.empty() || found.size() > 2) return std::nullopt;
      if (found.size() == 2) {
        // Only neighbouring places are joined by a single rename; before and after without the
        // parked name between them are not.
        if (found[1] != found[0] + 1) return std::nullopt;
        state.half_made.push_back(of[found[0]]);
      }
      // The last place found counts as reached. A file found at places 1 and 2 of three has both
      // its steps done, the second also being half made; one found at place 0 has none.
      for (std::size_t i = 0; i < found.back(); ++i) state.done[of[i]] = true;
    }
  }
  // The renames shown as made must be ones the renumbering could have made
  // in its order: each onto a name free by then. Playing them through shows
  // which file each name holds at that point.
  std::unordered_map<std::string, std::uint64_t> holds;
  std::vector<std::string> involved;
  for (const FileRename& r : plan.steps) {
    for (Place p : {r.from, r.to}) involved.push_back(names.name(r.slot, r.extension, p));
    if (r.from == Place::kBefore) {
      const std::string before = names.name(r.slot, r.extension, Place::kBefore);
      // A file's first step starts at kBefore, so this fills in the starting picture. Two files
      // starting under one name give nullopt.
      if (!holds.emplace(before, j.slots[r.slot].files[r.extension]).second) return std::nullopt;
    }
  }
  for (std::size_t k = 0; k < plan.steps.size(); ++k) {
    // Steps not made are skipped, so the made ones need not be the first of the plan; what counts
    // is that each target was free. In a swap, x's file moved to y while y's was never parked
    // fails here.
    if (!state.done[k]) continue;
    const FileRename& r = plan.steps[k];
    const std::string from = names.name(r.slot, r.extension, r.from);
    const std::string to = names.name(r.slot, r.extension, r.to);
    const auto target = holds.find(to);
    if (target != holds.end() && target->second != 0) return std::nullopt;
    holds[to] = holds[from];
    holds[from] = 0;
  }
  std::sort(involved.begin(), involved.end());
  // One file's old name is often another's new one; each is checked once.
  involved.erase(std::unique(involved.begin(), involved.end()), involved.end());
  std::vector<std::string> half_made_sources;
  for (std::size_t k : state.half_made) {
    const FileRename& r = plan.steps[k];
    half_made_sources.push_back(names.name(r.slot, r.extension, r.from));
  }
  for (const std::string& name : involved) {
    const auto expected = holds.find(name);
    const std::uint64_t wanted = expected == holds.end() ? 0 : expected->second;
    const std::uint64_t actual = host::file_number(index, name);
    // A number of 0 does not prove a name free, so name_taken is asked too before the name passes
    // as empty.
    if (actual == wanted && (actual != 0 || !host::name_taken(index, name))) continue;
    // The play-through treats a half-made rename as complete and expects its source empty, while
    // the second link is still there.
    if (wanted == 0 && std::find(half_made_sources.begin(), half_made_sources.end(), name) !=
                           half_made_sources.end()) {
      continue;
    }
    return std::nullopt;
  }
  return state;
}

// With names_moved set only the values after the change pass. Without it each position may hold
// either value, whatever the others hold, since write_records writes them one by one and can be
// cut short between two.
bool records_at_a_point(const Board& board, const Journal& j, bool names_moved) {
  const long count = board.conferences().count();
  // The conference count has no states in between: going from 40 to 38, a count of 39 is refused.
  // The table below may have any length from 38 to 40.
  if (count != j.count_after && (names_moved || count != j.count_before)) return false;
  if (j.circuitnet) {
    const long entries = board.circuitnet().count();
    if (names_moved ? entries != j.entries_after
                    : entries < std::min(j.entries_before, j.entries_after) ||
                          entries > std::max(j.entries_before, j.entries_after)) {
      return false;
    }
  }
  // Stands in for a position that no slot holds before, or none after, the change.
  const ConferenceRecord no_record;
  const CircuitNetEntry no_entry;
  for (const auto& [p, t] : touched_positions(j)) {
    const ConferenceRecord& before = t.before ? t.before->record : no_record;
    const ConferenceRecord& after = t.after ? t.after->record : no_record;
    const ConferenceRecord record = board.record(p);
    if (record != after && (names_moved || record != before)) return false;
    if (!j.circuitnet) continue;
    // A position past the table's length has no entry to compare: with entries_before at 10,
    // position 12 must read as no_entry, whatever its slot carries. write_records leaves out the
    // same positions.
    const CircuitNetEntry& entry_before =
        t.before && p <= j.entries_before ? t.before->entry : no_entry;
    const CircuitNetEntry& entry_after =
        t.after && p <= j.entries_after ? t.after->entry : no_entry;
    const CircuitNetEntry entry = board.entry(p);
    if (entry != entry_after && (names_moved || entry != entry_before)) return false;
  }
  return true;
}

// A record travels with its conference, so the same s.record goes to from or to, depending on the
// point. Values come from the journal and not from the board, so a repeat after an interruption
// writes the same again. Any point but kBefore counts as after.
void write_records(Board& board, const Journal& j, Place point) {
  const bool before = point == Place::kBefore;
  ConferenceFile& conferences = board.conferences();
  for (const JournalSlot& s : j.slots) {
    if (const std::int16_t p = before ? s.from : s.to; p != 0) conferences.write(p, s.record);
  }
  const long count = before ? j.count_before : j.count_after;
  // This only shortens the file; a change that keeps the count never cuts it.
  if (j.count_before != j.count_after && conferences.count() > count) {
    conferences.file().truncate_to(count);
  }
  if (!j.circuitnet) return;
  CircuitNetTable& table = board.circuitnet();
  const long entries = before ? j.entries_before : j.entries_after;
  for (const JournalSlot& s : j.slots) {
    const std::int16_t p = before ? s.from : s.to;
    if (p != 0 && p <= entries) table.write(p, s.entry);
  }
  // A renumbering that lengthened a short table, or a delete that shortened
  // it, leaves it at its own length.
  if (table.count() > entries) table.file().truncate_to(entries);
}

// Undoes the made steps from last to first, so each file goes back to a name that the steps after
// it have already given up. Expects no half-made steps.
void put_back(Board& board, host::DirectoryIndex& index, const Journal& j,
              const RenumberNames& names, const RenumberPlan& plan, RenumberState& state) {
  // The names tell every point of the undo as they tell every point of the
  // renumbering: an undo cut short is taken up again from them.
  for (std::size_t k = plan.steps.size(); k-- > 0;) {
    if (!state.done[k]) continue;
    const FileRename& r = plan.steps[k];
    host::rename_file(index, names.name(r.slot, r.extension, r.to),
                      names.name(r.slot, r.extension, r.from));
    // Cleared only after the rename returned, so an exception leaves the step marked as made.
    state.done[k] = false;
  }
  // The names are synced before any record is written, so a crash among the records finds the
  // files already back.
  sync_directories(index, names, board.message_dir());
  write_records(board, j, Place::kBefore);
  sync_records(board, j);
}

// Makes the missing steps in plan order, where each target is free by its turn. With every step
// already done it only syncs and writes the records.
void finish(Board& board, host::DirectoryIndex& index, const Journal& j, const RenumberNames& names,
            const RenumberPlan& plan, RenumberState& state) {
  for (std::size_t k = 0; k < plan.steps.size(); ++k) {
    if (state.done[k]) continue;
    const FileRename& r = plan.steps[k];
    host::rename_file(index, names.name(r.slot, r.extension, r.from),
                      names.name(r.slot, r.extension, r.to));
    state.done[k] = true;
  }
  sync_directories(index, names, board.message_dir());
  write_records(board, j, Place::kAfter);
  sync_records(board, j);
}

// Gives bare names for the report, and empty lists unless the journal has exactly two slots; slot
// 0 fills of_x and slot 1 of_y.
FilePlaces places_of_two(const RenumberNames& names, const Journal& j, const RenumberPlan& plan,
                         const RenumberState& state) {
  FilePlaces places;
  if (j.slots.size() != 2) return places;
  std::array<std::array<Place, kExtensions.size()>, 2> at{};
  for (auto& slot : at) slot.fill(Place::kBefore);
  for (std::size_t k = 0; k < plan.steps.size(); ++k) {
    // Later steps overwrite earlier ones, so the last one made decides: a ".DAT" parked and not
    // yet fetched is listed as T.DAT.
    if (state.done[k]) at[plan.steps[k].slot][plan.steps[k].extension] = plan.steps[k].to;
  }
  for (std::size_t s = 0; s < 2; ++s) {
    std::vector<std::string>& into = s == 0 ? places.of_x : places.of_y;
    for (std::size_t e = 0; e < kExtensions.size(); ++e) {
      if (j.slots[s].files[e] != 0) into.push_back(names.bare_name(s, e, at[s][e]));
    }
  }
  return places;
}

// Deletes the source name of each pair, which completes the rename. The done flags stay, as
// state_from_names has already set them.
void finish_half_made(host::DirectoryIndex& index, const RenumberNames& names,
                      const RenumberPlan& plan, RenumberState& state) {
  if (state.half_made.empty()) return;
  for (std::size_t k : state.half_made) {
    const FileRename& r = plan.steps[k];
    host::delete_file(index, names.name(r.slot, r.extension, r.from));
  }
  state.half_made.clear();
  // A parked name lies in the message directory whatever the slot, while a before or after name
  // may lie in the folder. front() is there because a half-made step means the plan is not empty.
  host::sync_directory_of(index, names.name(plan.steps.front().slot, 0, Place::kParked));
  if (!names.folder().empty()) host::sync_directory_of(index, names.folder() + "x");
}

}  // namespace zembra::board
