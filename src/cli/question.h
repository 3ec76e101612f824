#pragma once
// The question a command that changes the board asks first.
#include <string_view>

#include "cli/console.h"

namespace zembra::cli {

// True on --yes, or when the question, asked on the terminal, is answered y
// or yes. Without a terminal to ask on, and without --yes, the command is
// refused; any other answer refuses it too.
void confirm_or_refuse(const Console& console, bool yes, std::string_view question);

}  // namespace zembra::cli
