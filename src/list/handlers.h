#pragma once
// The list window's handlers.
#include "shell/session.h"

namespace zembra::list {

void listview_load(shell::Session& session);
// 0 Edit, 1 Swap, 2 AlphaBetize, 3 Exit
void listview_command_click(shell::Session& session, int index);
void listbox_double_click(shell::Session& session);
void listbox_key_press(shell::Session& session, int key);

}  // namespace zembra::list
