#pragma once
// Defines the four windows with their event bindings on a Ui.
#include "shell/session.h"

namespace zembra::screens {

void define_all(shell::Session& session);

}  // namespace zembra::screens
