#pragma once
// The editor window's handlers.
#include "shell/session.h"

namespace zembra::editor {

// 0 Back, 1 Next, 2 Exit, 3 Save
void main_command_click(shell::Session& session, int index);

}  // namespace zembra::editor
