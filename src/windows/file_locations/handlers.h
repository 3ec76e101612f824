#pragma once
// The File Locations window: its definition, the start-up step that runs as
// it is created, and Save / Abort.
#include "app/session.h"

namespace zembra::windows::file_locations {

void define_window(app::Session& session);
void config_load(app::Session& session);
void config_command_click(app::Session& session, int index);  // kSave, kAbort

}  // namespace zembra::windows::file_locations
