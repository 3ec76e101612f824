/*
 * Splits a message at its line ends and expands its tabs first, then wraps the results, so tab
 * stops count from the start of the unwrapped line.
 */
#include "toolkit/message_lines.h"

namespace zembra::toolkit {

namespace {

void wrap_into(std::vector<std::string>& out, std::string line, std::size_t width) {
  while (line.size() > width) {
    // The search may answer width itself: at width 5, "hello world" gives "hello" and "world", and
    // the blank is dropped. A blank at column 0 is refused, as it would give an empty line.
    std::size_t cut = line.rfind(' ', width);
    const bool at_blank = cut != std::string::npos && cut > 0;
    if (!at_blank) cut = width;
    out.push_back(line.substr(0, cut));
    line.erase(0, at_blank ? cut + 1 : cut);
  }
  out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> message_lines(std::string_view message, std::size_t width) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char ch = message[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else if (ch == '\t') {
      // At column 3 this adds 5 blanks, at column 8 a full 8.
      lines.back().append(8 - lines.back().size() % 8, ' ');
    } else {
      lines.back().push_back(ch);
    }
  }
  if (width == std::string::npos || width == 0) return lines;
  std::vector<std::string> wrapped;
  for (std::string& line : lines) wrap_into(wrapped, std::move(line), width);
  return wrapped;
}

}  // namespace zembra::toolkit
