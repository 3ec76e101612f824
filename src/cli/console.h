#pragma once
// The streams a command talks through, and how a text of the program (CP437
// bytes) shows on them: as UTF-8 glyphs in a UTF-8 locale, control bytes
// included (0x01 a smiling face), and otherwise as plain ASCII, every byte
// outside 32..126 a '?'. No byte from a file reaches the terminal raw.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace zembra::cli {

struct Console {
  std::ostream& out;
  std::ostream& err;
  bool utf8 = true;
  bool input_is_terminal = false;  // a question can be asked and answered
  bool error_is_terminal = false;  // a progress line may be shown
  // One line typed in answer; nullopt at the end of the input.
  std::function<std::optional<std::string>()> read_answer;

  std::string shown(std::string_view text) const;
  // The text's lines (joined by carriage returns) one to a line.
  void say(std::string_view text) const;
  // The same on standard error after "zembra: "; all on one line when
  // standard error is not a terminal.
  void complain(std::string_view text) const;
};

// Standard output, standard error and standard input, as the locale and the
// terminals there are.
Console standard_console();

}  // namespace zembra::cli
