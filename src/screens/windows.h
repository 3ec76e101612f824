#pragma once
// One definition function per window; define_all calls them all. The About
// window needs only the Ui, so it can be defined without the rest.
#include "shell/session.h"
#include "toolkit/ui.h"

namespace zembra::screens {

void define_config(shell::Session& session);
void define_listview(shell::Session& session);
void define_main(shell::Session& session);
void define_about(toolkit::Ui& ui);

}  // namespace zembra::screens
