#pragma once
// Texts are std::string of CP437 bytes throughout the program; these are the
// rules every part compares, trims, cuts and upper-cases them by.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zembra::host {

// Byte-wise on unsigned values, case-sensitive, no trimming; a prefix is
// smaller. Returns <0, 0 or >0.
int compare_bytes(std::string_view a, std::string_view b);

// Blank (32) only; tabs and everything else stay.
std::string trim_blanks(std::string_view text);
std::string trim_leading_blanks(std::string_view text);
std::string trim_trailing_blanks(std::string_view text);

// The first n characters; the whole text when n exceeds it, empty for n <= 0.
std::string first_chars(std::string_view text, int n);

// a-z to A-Z plus the 32 CP437 pairs (a byte equal to either member becomes
// the pair's second member); every other byte unchanged.
std::uint8_t upper_cp437(std::uint8_t byte);
std::string upper_cp437(std::string_view text);

// The glyph each of the 256 bytes shows as (0x01 a smiling face, 0x7F a
// house), and back; a code point with no CP437 byte gives nullopt.
char32_t cp437_to_unicode(std::uint8_t byte);
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);
std::string cp437_to_utf8(std::string_view text);
// Decodes UTF-8 and maps each code point back; nullopt when any has no byte
// or the UTF-8 is malformed.
std::optional<std::string> utf8_to_cp437(std::string_view utf8);

}  // namespace zembra::host
