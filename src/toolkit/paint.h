#pragma once
// Paints a live window into its own image, and the control menu onto the
// screen. Focus marks are drawn only in the active window.
#include "toolkit/live.h"

namespace zembra::toolkit {

void paint_window(Window& window, bool active);
// Only the title line: enough after a caption change.
void paint_title(Window& window, bool active);
void paint_menu(Screen& screen, const Window& window);

}  // namespace zembra::toolkit
