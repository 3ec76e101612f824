#pragma once
// Defines the four windows with their event bindings on the session's Ui,
// and links them, so that one shows another without seeing it.
#include "app/session.h"

namespace zembra::windows {

void define_all_windows(app::Session& session);

}  // namespace zembra::windows
