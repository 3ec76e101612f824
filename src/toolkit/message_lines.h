#pragma once
// A message box's text as lines: CR, LF or CR LF end a line, and a tab moves
// on to the next column that is a multiple of 8. A line wider than `width` is
// wrapped, at its last blank that fits or else at the width, never cut: a
// message that names files must show every name whole.
#include <string>
#include <string_view>
#include <vector>

namespace zembra::toolkit {

std::vector<std::string> message_lines(std::string_view message,
                                       std::size_t width = std::string::npos);

}  // namespace zembra::toolkit
