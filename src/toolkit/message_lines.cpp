#include "toolkit/message_lines.h"

namespace zembra::toolkit {

std::vector<std::string> message_lines(std::string_view message) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char ch = message[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else if (ch == '\t') {
      lines.back().append(8 - lines.back().size() % 8, ' ');
    } else {
      lines.back().push_back(ch);
    }
  }
  return lines;
}

}  // namespace zembra::toolkit
