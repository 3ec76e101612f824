#pragma once
// Numbers as text, read and written the way the board's tools always have.
#include <cstdint>
#include <string>
#include <string_view>

namespace zembra::host {

// " 5", " 0", "-5": decimal, a leading blank for zero and positive values.
std::string format_integer(long long value);
// Reads the number a text begins with: blanks, tabs, CR and LF skipped
// anywhere (also between digits), optional sign, digits, fraction, exponent
// with E or D, or &H / &O and that base's digits; stops at the first byte that
// cannot continue; no digits gives 0; only the first 128 bytes are looked at.
double parse_number(std::string_view text);

// Rounds to the nearest integer, halves to even. Outside -32768..32767 it is
// the run-time error Overflow, raised with `where`.
std::int16_t round_to_int16(double value, std::string_view where);
// The same rule without raising: false when it does not fit.
bool fits_int16(double value);

}  // namespace zembra::host
