#pragma once
#include "app/session.h"

namespace zembra::windows::conference_editor {

// Asks, then writes the shown conference back; the list is told it was saved.
void save_shown_conference(app::Session& session);

}  // namespace zembra::windows::conference_editor
