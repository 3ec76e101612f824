/*
 * Builds a table of named renumberings, each with a board to start from, a preparation and the
 * change itself, so one test can run over all of them. board_files turns a directory into a single
 * string, which lets two states of a board be compared.
 */
#include "support/renumberings.h"

#include <algorithm>
#include <stdexcept>

#include "board/renumbering.h"
#include "board/shifts.h"
#include "board/sort.h"
#include "board/swap.h"
#include "support/temp_dir.h"

namespace zembra::testing {

namespace {

constexpr long kDeleteChange = 7;

board::Renumbering delete_of(TestBoard& board, std::int16_t x) {
  return board::delete_renumbering(board.board().conference_count(), x, kDeleteChange);
}

// Conference 2 of `spec` put back where a delete took it from.
board::Renumbering insert_of_2(TestBoard& board) {
  // Meant for a board that has already lost conference 2. With four left, 2, 3 and 4 move to 3, 4
  // and 5, and the old record arrives in the free place 2.
  board::Renumbering r;
  for (int p = 2; p <= board.board().conference_count(); ++p) {
    r.moves.push_back({static_cast<std::int16_t>(p), static_cast<std::int16_t>(p + 1)});
  }
  board::Arrival back;
  back.to = 2;
  // original and the spec's list count from 0, so index 1 is conference 2.
  back.record = board.original(1);
  back.entry.set_circuitnet_id(board.spec().conferences[1].circuitnet_id);
  r.arriving.push_back(back);
  r.folder_change = kDeleteChange;
  return r;
}

// The names run backwards, so a sort has real work to do. Conference 2 has no .HST file, so a move
// also meets a file that is absent.
mkboard::BoardSpec five_with_gaps() {
  mkboard::BoardSpec spec = named_board({"E", "D", "C", "B", "A"});
  spec.conferences[1].has_hst = false;
  return spec;
}

}  // namespace

std::vector<RenumberingCase> renumbering_cases() {
  const auto nothing = [](TestBoard&) {};
  // Lambdas without captures convert to this function pointer. make runs only when the case does,
  // so it sees the conference count left by the preparation.
  const auto apply = [](board::Renumbering (*make)(TestBoard&)) {
    return [make](TestBoard& b) { return board::ApplyRenumbering(b.board(), make(b)); };
  };
  std::vector<RenumberingCase> cases;
  cases.push_back({"swap", twelve_areas(), nothing, [](TestBoard& b) { return b.swap(3, 12); }});
  cases.push_back({"sort", five_with_gaps(), nothing, [](TestBoard& b) {
                     const board::SortResult sort = board::SortConferencesByName(b.board());
                     // failed is read only when the sort did not finish; a finished sort yields a
                     // default result.
                     return sort.finished ? board::RenumberResult{} : *sort.failed;
                   }});
  cases.push_back({"move_down", five_with_gaps(), nothing,
                   apply([](TestBoard&) { return board::move_renumbering(5, 5, 1); })});
  cases.push_back({"move_up", five_with_gaps(), nothing,
                   apply([](TestBoard&) { return board::move_renumbering(5, 2, 4); })});
  cases.push_back(
      {"delete", five_with_gaps(), nothing, apply([](TestBoard& b) { return delete_of(b, 2); })});
  cases.push_back({"delete_last", five_with_gaps(), nothing,
                   apply([](TestBoard& b) { return delete_of(b, 5); })});
  cases.push_back({"insert", five_with_gaps(),
                   [](TestBoard& b) {
                     // The insert needs the gap this delete leaves. Throwing keeps a failed
                     // preparation apart from a failure of the insert itself.
                     if (!board::ApplyRenumbering(b.board(), delete_of(b, 2)).done()) {
                       throw std::runtime_error("the delete before the insert failed");
                     }
                   },
                   apply(insert_of_2)});
  return cases;
}

std::string board_files(const std::filesystem::path& dir) {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    entries.push_back(std::filesystem::relative(entry.path(), dir).string() + "=" +
                      read_bytes(entry.path()));
  }
  // Directory iteration has no fixed order, so sorting is what makes equal trees give equal
  // strings.
  std::sort(entries.begin(), entries.end());
  std::string all;
  for (const std::string& e : entries) all += e + "\n";
  return all;
}

}  // namespace zembra::testing
