#pragma once
// The list window's lines and its caption while the board changes.
#include "app/session.h"
#include "board/progress.h"

namespace zembra::windows::conference_list {

// Adds one line per conference to the list, from the open files.
void fill_list(app::Session& session);

// Counts the old lines down in the caption ("Removing Area = n" from the
// number of lines to 1), empties the list and fills it again from the open
// files; caption "Zembra." at the end.
void RebuildList(app::Session& session);

// The progress of a swap or sort shown in the list window's caption: for a
// sort, the exchanges of its plan as its one renumbering gets to them; a
// sort is one transaction, so nothing here stops it part-way.
board::Progress list_caption_progress(app::Session& session);

}  // namespace zembra::windows::conference_list
