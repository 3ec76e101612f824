#pragma once
// The list window's two commands that change the board.
#include "shell/session.h"

namespace zembra::list {

void swap_command(shell::Session& session);
void alphabetize_command(shell::Session& session);

}  // namespace zembra::list
