#pragma once
// The conference list window: its definition and handlers.
#include "app/session.h"

namespace zembra::app::conference_list {

void define_window(Session& session);
void listview_load(Session& session);
// kEdit, kSwap, kAlphaBetize, kExit
void listview_command_click(Session& session, int index);
void listbox_double_click(Session& session);
void listbox_key_press(Session& session, int key);

}  // namespace zembra::app::conference_list
