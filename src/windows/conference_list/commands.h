#pragma once
// The list window's two commands that change the board.
#include "app/session.h"

namespace zembra::app::conference_list {

void swap_command(Session& session);
void alphabetize_command(Session& session);

}  // namespace zembra::app::conference_list
