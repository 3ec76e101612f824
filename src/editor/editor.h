#pragma once
// What the list window asks of the editor.
#include <cstdint>

#include "shell/session.h"

namespace zembra::editor {

// Reads conference n (and its CircuitNet entry when in use) and fills every
// control of the editor window, creating it without showing it if need be.
void show_conference(shell::Session& session, std::int16_t n, bool focus_description);

}  // namespace zembra::editor
