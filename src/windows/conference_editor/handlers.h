#pragma once
// The conference editor window: its definition and handlers.
#include "app/session.h"

namespace zembra::windows::conference_editor {

void define_window(app::Session& session);
// kBack, kNext, kExit, kSave
void main_command_click(app::Session& session, int index);

}  // namespace zembra::windows::conference_editor
