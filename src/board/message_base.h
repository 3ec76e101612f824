#pragma once
// The names of a conference's message-base files carry its number: "SFMSG",
// the number text, then the extension. The board's BBS finds them this way.
#include <array>
#include <string>
#include <string_view>

namespace zembra::board {

inline constexpr std::array<std::string_view, 5> kExtensions = {".DAT", ".PTR", ".IDX", ".LMR",
                                                                ".HST"};
inline constexpr std::size_t kHst = 4;  // the one extension that may be missing
// The last number whose file names fit a DOS name (eight characters, then the
// extension): a conference above it has a message base only where the host
// allows longer names, so none of its files is required.
inline constexpr int kLastDosNamedConference = 999;
// Where a renumbering parks a file while its name is taken; the ".LMR" one
// ends in a blank, which DOS names do not count.
inline constexpr std::array<std::string_view, 5> kTemporaryNames = {"T.DAT", "T.PTR", "T.IDX",
                                                                    "T.LMR ", "T.HST"};

// The number in decimal, with a "0" before a single digit: 1 gives "01",
// 10 gives "10", 100 gives "100".
std::string number_text(int number);

// "SFMSG03.DAT" for 3 and ".DAT".
std::string message_file_name(int number, std::string_view extension);

}  // namespace zembra::board
