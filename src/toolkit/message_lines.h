#pragma once
// A message box's text as lines: CR, LF or CR LF end a line, and a tab moves
// on to the next column that is a multiple of 8.
#include <string>
#include <string_view>
#include <vector>

namespace zembra::toolkit {

std::vector<std::string> message_lines(std::string_view message);

}  // namespace zembra::toolkit
