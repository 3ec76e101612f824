#pragma once
// The question a command that changes the board asks first.
#include <string_view>

#include "cli/console.h"
#include "host/directory_index.h"

namespace zembra::cli {

// True on --yes, or when the question, asked on the terminal, is answered y
// or yes. Without a terminal to ask on, and without --yes, the command is
// refused; any other answer refuses it too.
void confirm_or_refuse(const Console& console, bool yes, std::string_view question);
// The same for a change that listed the message directory before asking:
// while the operator was asked, others may have changed the directory, so
// the listing is taken again after an answer.
void confirm_or_refuse(const Console& console, bool yes, std::string_view question,
                       host::DirectoryIndex& names);

}  // namespace zembra::cli
