#pragma once
// Whether the windows can be drawn: standard input and output must be
// terminals, and TERM must name a terminal that terminfo knows and that can
// move its cursor.
#include <optional>
#include <string>

namespace zembra::toolkit::curses_ui {

// Why the windows cannot be drawn, as one line; nullopt when they can.
// type: the terminfo name, or nullptr for $TERM. Writes nothing.
std::optional<std::string> terminal_problem(int in_fd, int out_fd, const char* type);

}  // namespace zembra::toolkit::curses_ui
