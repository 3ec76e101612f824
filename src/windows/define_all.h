#pragma once
// Defines the four windows with their event bindings on the session's Ui.
#include "app/session.h"

namespace zembra::app {

void define_all_windows(Session& session);

}  // namespace zembra::app
