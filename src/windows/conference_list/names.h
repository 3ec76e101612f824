#pragma once
// The conference list window's name, control names and indexes.
#include <string_view>

namespace zembra::windows::conference_list {

inline constexpr std::string_view kWindow = "Listview";
inline constexpr std::string_view kList = "LISTBOX";
inline constexpr std::string_view kCommand = "L_Command";
inline constexpr int kEdit = 0;
inline constexpr int kSwap = 1;
inline constexpr int kAlphaBetize = 2;
inline constexpr int kExit = 3;
// SWAP_ME(0) shows the source line of a swap, SWAP_ME(1) the destination.
inline constexpr std::string_view kMarker = "SWAP_ME";
inline constexpr int kSource = 0;
inline constexpr int kDestination = 1;

}  // namespace zembra::windows::conference_list
