/*
 * Builds a board on disk, opens it in a session and checks that each conference's data still
 * belongs together after list operations. The ListBoard constructor writes the files, shows the
 * list window, hands over the paths, opens the files through reopen() and keeps a copy of each
 * record. board_consistent() later finds the spec behind each record by its sf_net_id and compares
 * everything stored under that number with it. Conference numbers count from 1, while specs and
 * originals_ count from 0.
 */
#include "support/list_board.h"

#include <map>

#include "data/message_base.h"
#include "list/all.h"

namespace zembra::testing {

namespace {

constexpr toolkit::ControlDef kControls[] = {
    {.name = "LISTBOX",
     .kind = toolkit::ControlKind::kListBox,
     .left = 1,
     .top = 1,
     .width = 76,
     .height = 12},
};
constexpr std::string_view kNames[] = {"Listview", "LISTBOX"};
constexpr toolkit::WindowDef kListview = {.name = "Listview",
                                          .caption = "Listview",
                                          .width = 80,
                                          .height = 24,
                                          .controls = kControls,
                                          .control_names = kNames};

std::string directory_text(const std::filesystem::path& dir) {
  return dir.string() + "/";
}

}  // namespace

mkboard::BoardSpec named_board(const std::vector<std::string>& names, bool circuitnet) {
  mkboard::BoardSpec spec;
  spec.circuitnet = circuitnet;
  // ListBoard gives the session its paths directly, so the board needs no path file.
  spec.write_path_file = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    mkboard::ConferenceSpec c;
    c.description = names[i];
    // The ids come from the position, not the name, so they stay unique when two names are equal:
    // the second conference gets SF2 and SF2-CN.
    c.sf_net_id = "SF" + std::to_string(i + 1);
    c.circuitnet_id = c.sf_net_id + "-CN";
    spec.conferences.push_back(c);
  }
  return spec;
}

// ui_ is built on backend_ and session_ on ui_, so the declaration order in the class matters. It
// also destroys session_ before dir_ removes the files.
ListBoard::ListBoard(const mkboard::BoardSpec& spec) : spec_(spec), ui_(backend_), session_(ui_) {
  mkboard::write_board(dir_.path(), spec_);
  ui_.define(kListview, {});
  ui_.window("Listview").show();
  session_.take_over_paths(directory_text(dir_.path() / "SF"), directory_text(message_dir()),
                           spec_.circuitnet ? directory_text(dir_.path() / "CN") : "NONE");
  // reopen() reads the session's directories and its CircuitNet flag, so the paths are handed over
  // first. record() below in turn needs the conference file it opens.
  reopen();
  for (std::size_t i = 0; i < spec_.conferences.size(); ++i) {
    originals_.push_back(record(static_cast<int>(i + 1)));
  }
}

ListBoard::~ListBoard() = default;

void ListBoard::reopen() {
  session_.close_files();
  session_.conference_file.emplace(session_.spitfire_dir);
  if (session_.circuitnet_in_use) session_.circuitnet_table.emplace(session_.circuitnet_dir);
  // The count is taken from the file again, so it follows a change in the number of records.
  session_.conference_count = static_cast<std::int16_t>(session_.conference_file->record_count());
}

std::string ListBoard::message_file(const std::string& name) const {
  return read_bytes(message_dir() / name);
}

bool ListBoard::has_message_file(const std::string& name) const {
  return std::filesystem::exists(message_dir() / name);
}

void ListBoard::swap(int x, int y) {
  list::SwapConferences(session_, record(x), record(y), static_cast<std::int16_t>(x),
                        static_cast<std::int16_t>(y));
}

data::ConferenceRecord ListBoard::record(int n) const {
  return session_.conference_file->read(n);
}

std::string ListBoard::caption() {
  return ui_.window("Listview").caption();
}

bool board_consistent(ListBoard& board, std::string& why) {
  const mkboard::BoardSpec& spec = board.spec();
  std::map<std::string, std::size_t> by_id;  // sf_net_ids are unique here
  std::size_t expected_files = 0;
  for (std::size_t i = 0; i < spec.conferences.size(); ++i) {
    by_id[spec.conferences[i].sf_net_id] = i;
    // DAT, PTR, IDX and LMR count for each conference and HST only where the spec has one: three
    // conferences, one of them with HST, give 4 + 4 + 5 = 13.
    expected_files += spec.conferences[i].has_hst ? 5 : 4;
  }
  std::vector<bool> seen(spec.conferences.size());
  for (int n = 1; n <= board.session().conference_count; ++n) {
    const data::ConferenceRecord record = board.record(n);
    const auto found = by_id.find(record.sf_net_id());
    const std::string at = "conference " + std::to_string(n) + ": ";
    // `seen` catches a record copied over another, which would pass the comparisons of its own
    // bytes twice.
    if (found == by_id.end() || seen[found->second]) {
      why = at + "record of " + record.sf_net_id() + " unknown or twice";
      return false;
    }
    seen[found->second] = true;
    const mkboard::ConferenceSpec& c = spec.conferences[found->second];
    // The original is found by id, not by n: after a swap of 1 and 2, number 1 holds SF2 and is
    // compared with original(1), the second spec's record.
    if (record != board.original(found->second)) {
      why = at + "record bytes changed";
      return false;
    }
    if (board.session().circuitnet_in_use &&
        board.session().circuitnet_table->read(n).circuitnet_id() != c.circuitnet_id) {
      why = at + "CircuitNet entry of another conference";
      return false;
    }
    const std::string stem = data::message_file_name(n, ".");
    for (std::string_view ext : {"DAT", "PTR", "IDX", "LMR", "HST"}) {
      const std::string name = stem + std::string(ext);
      // An HST file the spec does not have must be absent; contents are compared only for files
      // that are wanted.
      const bool wanted = ext != "HST" || c.has_hst;
      if (board.has_message_file(name) != wanted ||
          (wanted && board.message_file(name) != mkboard::message_file_contents(c, ext))) {
        why = at + name + " is not " + c.description + "'s";
        return false;
      }
    }
  }
  // The loop above looks only for names it expects, so counting the entries is what reveals an
  // extra file.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(board.message_dir())) {
    (void)entry;
    ++files;
  }
  if (files != expected_files) {
    why = std::to_string(files) + " files in the message directory, expected " +
          std::to_string(expected_files);
    return false;
  }
  return true;
}

}  // namespace zembra::testing
