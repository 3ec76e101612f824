#pragma once
// The File Locations window's handlers: the start-up step and Save / Abort.
#include "shell/session.h"

namespace zembra::shell {

void config_load(Session& session);
void config_command_click(Session& session, int index);  // 0 Save, 1 Abort

}  // namespace zembra::shell
