#pragma once
// The list window's two commands that change the board.
#include "app/session.h"

namespace zembra::windows::conference_list {

void swap_command(app::Session& session);
void alphabetize_command(app::Session& session);

}  // namespace zembra::windows::conference_list
