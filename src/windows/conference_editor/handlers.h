#pragma once
// The conference editor window: its definition and handlers.
#include "app/session.h"

namespace zembra::app::conference_editor {

void define_window(Session& session);
// kBack, kNext, kExit, kSave
void main_command_click(Session& session, int index);

}  // namespace zembra::app::conference_editor
