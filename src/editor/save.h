#pragma once
#include "shell/session.h"

namespace zembra::editor {

// Asks, then writes the shown conference back and rebuilds the list.
void save_shown_conference(shell::Session& session);

}  // namespace zembra::editor
