#pragma once
// Moving between the list and the editor: what one window asks of the other,
// so that neither calls the other's handlers.
#include <cstdint>

#include "app/session.h"
#include "board/progress.h"

namespace zembra::app {

// Reads conference n (and its CircuitNet entry when in use) and fills every
// control of the editor, creating the window without showing it if need be.
void show_conference(Session& session, std::int16_t n, bool focus_description);

// Shows the editor modally on conference n; the list has the focus after.
void open_editor(Session& session, std::int16_t n);

// Adds one line per conference to the list, from the open files.
void fill_list(Session& session);

// Counts the old lines down in the caption ("Removing Area = n" from the
// number of lines to 1), empties the list and fills it again from the open
// files; caption "Zembra." at the end.
void RebuildList(Session& session);

// The progress of a swap or sort shown in the list window's caption; a sort
// stops between two exchanges once the run is asked to end.
board::Progress list_caption_progress(Session& session);

}  // namespace zembra::app
