#pragma once
// How far a swap got, told from the names in the message directory and the
// files they hold, which the journal knows by their serial numbers. The undo
// of a failed step and the recovery after a crash both start from it, so
// neither trusts a state it has not seen on disk.
#include <optional>
#include <string_view>

#include "board/journal.h"
#include "board/rename_plan.h"
#include "board/roll_back.h"
#include "host/directory_index.h"

namespace zembra::board {

// A rename made as a hard link and then an unlink (file systems without a
// rename that refuses to replace) leaves both names on one file when the
// program dies between the two. Each such pair is finished: the source name
// goes, as the rename would have done. Returns how many were finished.
int finish_half_made_renames(host::DirectoryIndex& names, std::string_view dir, const Journal& j,
                             const RenamePlan& plan);

// nullopt when the names match no point of the swap.
std::optional<SwapState> progress_from_names(host::DirectoryIndex& names, std::string_view dir,
                                             const Journal& j, const RenamePlan& plan);

}  // namespace zembra::board
