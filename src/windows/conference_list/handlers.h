#pragma once
// The conference list window: its definition and handlers.
#include "app/session.h"

namespace zembra::windows::conference_list {

void define_window(app::Session& session);
// Shows the list modally on the paths in force.
void show(app::Session& session);
// Shows the list again after the paths in force changed.
void show_again(app::Session& session);
void listview_load(app::Session& session);
// kEdit, kSwap, kAlphaBetize, kExit
void listview_command_click(app::Session& session, int index);
void listbox_double_click(app::Session& session);
void listbox_key_press(app::Session& session, int key);

}  // namespace zembra::windows::conference_list
