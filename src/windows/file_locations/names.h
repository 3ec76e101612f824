#pragma once
// The File Locations window's name, control names and indexes.
#include <string_view>

namespace zembra::windows::file_locations {

inline constexpr std::string_view kWindow = "Config";
inline constexpr std::string_view kSpitfireDir = "SF_DAT";
inline constexpr std::string_view kMessageDir = "SF_MESS";
inline constexpr std::string_view kCircuitNetDir = "CNET";
inline constexpr std::string_view kCommand = "Command1";
inline constexpr int kSave = 0;
inline constexpr int kAbort = 1;

}  // namespace zembra::windows::file_locations
