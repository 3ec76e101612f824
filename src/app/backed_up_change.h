#pragma once
// Every change the windows make (a swap, a sort, an editor Save) is backed up
// before it starts and logged once it is made (board/backup.h).
#include <optional>
#include <string_view>

#include "app/session.h"
#include "board/backup.h"
#include "board/change.h"

namespace zembra::app {

// The backup of the open board; when none can be made, an OK box with the
// title says why and nothing is to be changed.
std::optional<board::PendingChange> back_up_before_change(Session& session, std::string_view title);

// Logs what the change made, or drops its backup when it made nothing.
void finish_change(Session& session, board::PendingChange& change,
                   const std::optional<board::Change>& made);

}  // namespace zembra::app
