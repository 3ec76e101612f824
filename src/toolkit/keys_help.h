#pragma once
// The text of the "Keys" box that F1 shows: what each key and the mouse do
// in a window, worked out from the window's own controls and bindings.
#include <string>

#include "toolkit/live.h"

namespace zembra::toolkit {

// Lines joined by carriage returns, each a key column and what it does.
std::string keys_help_text(const Window& window);

}  // namespace zembra::toolkit
