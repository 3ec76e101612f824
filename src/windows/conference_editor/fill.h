#pragma once
// The editor's controls filled from one conference, and the editor opened
// on it.
#include <cstdint>

#include "app/session.h"

namespace zembra::windows::conference_editor {

// Reads conference n (and its CircuitNet entry when in use) and fills every
// control of the editor, creating the window without showing it if need be.
void show_conference(app::Session& session, std::int16_t n, bool focus_description);

// Shows the editor modally on conference n.
void edit(app::Session& session, std::int16_t n);

}  // namespace zembra::windows::conference_editor
