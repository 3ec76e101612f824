#pragma once
// The About window: its definition and handlers.
#include "toolkit/ui.h"

namespace zembra::windows::about {

void define_window(toolkit::Ui& ui);
// Shows the About window modally.
void show(toolkit::Ui& ui);
void about_load(toolkit::Ui& ui);
void about_ok_click(toolkit::Ui& ui);

}  // namespace zembra::windows::about
