#pragma once
#include "app/session.h"

namespace zembra::app::conference_editor {

// Asks, then writes the shown conference back and rebuilds the list.
void save_shown_conference(Session& session);

}  // namespace zembra::app::conference_editor
