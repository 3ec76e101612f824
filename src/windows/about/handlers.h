#pragma once
// The About window: its definition and handlers.
#include "toolkit/ui.h"

namespace zembra::app::about {

void define_window(toolkit::Ui& ui);
void about_load(toolkit::Ui& ui);
void about_ok_click(toolkit::Ui& ui);

}  // namespace zembra::app::about
