#pragma once
// The File Locations window: its definition, the start-up step that runs as
// it is created, and Save / Abort.
#include "app/session.h"

namespace zembra::app::file_locations {

void define_window(Session& session);
void config_load(Session& session);
void config_command_click(Session& session, int index);  // kSave, kAbort

}  // namespace zembra::app::file_locations
