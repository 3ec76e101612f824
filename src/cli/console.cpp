#include "cli/console.h"

#include <algorithm>
#include <iostream>

#include "host/standard_streams.h"
#include "host/text.h"

namespace zembra::cli {
namespace {

void write_lines(std::ostream& stream, const Console& console, std::string_view text) {
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find('\r', at), text.size());
    stream << console.shown(text.substr(at, end - at)) << '\n';
    at = end + 1;
  }
  stream.flush();
}

}  // namespace

std::string Console::shown(std::string_view text) const {
  if (utf8) return host::cp437_to_utf8(text);
  std::string ascii(text);
  for (char& c : ascii) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return ascii;
}

void Console::say(std::string_view text) const {
  write_lines(out, *this, text);
}

void Console::complain(std::string_view text) const {
  std::string said = "zembra: " + std::string(text);
  // A log (cron's mail, a file) keeps each complaint on one line, so that a
  // line read alone still says which program said what; a terminal gets the
  // lines as the windows would break them.
  if (!error_is_terminal) std::replace(said.begin(), said.end(), '\r', ' ');
  write_lines(err, *this, said);
}

Console standard_console() {
  return Console{std::cout,
                 std::cerr,
                 host::locale_is_utf8(),
                 host::is_terminal(host::Stream::kInput),
                 host::is_terminal(host::Stream::kError),
                 []() -> std::optional<std::string> {
                   std::string line;
                   if (!std::getline(std::cin, line)) return std::nullopt;
                   return line;
                 }};
}

}  // namespace zembra::cli
