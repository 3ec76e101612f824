/*
 * Checks the two descriptors, then the terminal's name, then its terminfo entry, and returns the
 * first failure as a message. The entry is loaded just long enough to ask about two capabilities.
 */
#include "curses/terminal_check.h"

#include <unistd.h>

#include <cstdlib>

#include "curses/wide_curses.h"
// After curses: term.h's capability macros are only needed here.
#include <term.h>

namespace zembra::toolkit::curses_ui {
namespace {

bool has_string(const char* capability) {
  const char* value = tigetstr(capability);
  // tigetstr gives null for a capability the terminal lacks and -1 for a name that is not a string
  // capability.
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::optional<std::string> terminal_problem(int in_fd, int out_fd, const char* type) {
  if (isatty(in_fd) != 1) return "standard input is not a terminal";
  if (isatty(out_fd) != 1) return "standard output is not a terminal";
  if (type == nullptr) type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return "TERM is not set";
  const std::string named = "TERM=" + std::string(type);
  int status = 0;
  // With a status to fill in, setupterm reports instead of printing.
  if (setupterm(type, out_fd, &status) != OK) {
    if (status == 0) return named + " names a terminal that terminfo does not know";
    return "cannot read the terminfo database for " + named;
  }
  // Both answers are kept as plain bools, because del_curterm frees the entry they are read from.
  const bool can_address = has_string("cup");
  const bool prints_on_paper = tigetflag("hc") > 0;
  del_curterm(cur_term);
  if (!can_address || prints_on_paper) return named + " cannot move the cursor";
  return std::nullopt;
}

}  // namespace zembra::toolkit::curses_ui
