#pragma once
// The About window's handlers.
#include "toolkit/ui.h"

namespace zembra::about {

void about_load(toolkit::Ui& ui);
void about_ok_click(toolkit::Ui& ui);

}  // namespace zembra::about
