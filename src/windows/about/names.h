#pragma once
// The About window's name, control names and indexes.
#include <string_view>

namespace zembra::windows::about {

inline constexpr std::string_view kWindow = "About";
inline constexpr std::string_view kOk = "Command1";
// Label1(0) to Label1(6): the text lines of the frame.
inline constexpr std::string_view kTextLine = "Label1";

}  // namespace zembra::windows::about
