#pragma once
// The conference editor window's name, control names and indexes.
#include <string_view>

namespace zembra::windows::conference_editor {

inline constexpr std::string_view kWindow = "Main";
// The text boxes are one array, SF_DATA, indexed as follows.
inline constexpr std::string_view kBox = "SF_DATA";
inline constexpr int kSfNetId = 0;
inline constexpr int kCircuitNetId = 1;
inline constexpr int kDaysToHold = 2;
inline constexpr int kMaxLines = 3;
inline constexpr int kDescription = 100;
inline constexpr int kSecurityLevel = 101;
inline constexpr int kAreaNumber = 102;
inline constexpr std::string_view kCommand = "Command";
inline constexpr int kBack = 0;
inline constexpr int kNext = 1;
inline constexpr int kExit = 2;
inline constexpr int kSave = 3;
// Each yes/no setting is an option pair: element 0 the first choice (Yes,
// or ">="), element 1 the second.
inline constexpr int kFirstChoice = 0;
inline constexpr int kSecondChoice = 1;

}  // namespace zembra::windows::conference_editor
