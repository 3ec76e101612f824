#pragma once
// Renumberings of every shape on small boards, for the tests that cut the
// power or fail a call at each step of one: each is run on a fresh board,
// and its board after is what the same run makes undisturbed.
#include <functional>
#include <string>
#include <vector>

#include "board/results.h"
#include "mkboard/board.h"
#include "support/test_board.h"

namespace zembra::testing {

struct RenumberingCase {
  std::string name;
  mkboard::BoardSpec spec;
  // Brings the fresh board to where the renumbering starts (nothing, or a
  // delete that the renumbering undoes); not watched.
  std::function<void(TestBoard&)> setup;
  std::function<board::RenumberResult(TestBoard&)> run;
};

// A swap, a sort, moves either way, deletes in the middle and at the end,
// and the insert that puts a deleted conference back.
std::vector<RenumberingCase> renumbering_cases();

// The regular files under dir, each with its bytes (directories left out:
// an empty folder is no part of a board).
std::string board_files(const std::filesystem::path& dir);

}  // namespace zembra::testing
