/*
 * Turns text into numbers and back, and narrows doubles to 16 bits. A cursor hands out the
 * significant bytes one at a time; the sign and any base prefix are taken first, then either the
 * based or the decimal parser consumes what it can. Both stop at a byte they cannot use, so bad
 * input shortens the number or yields 0; only the narrowing raises.
 */
#include "host/number.h"

#include <cmath>
#include <cstdlib>

#include "host/error.h"

namespace zembra::host {
namespace {

constexpr std::size_t kParseLimit = 128;

bool is_skipped(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Walks a text byte by byte, skipping blanks, tabs, CR and LF wherever they
// stand, within the first 128 bytes.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text.substr(0, kParseLimit)) {}
  // The next significant byte, or 0 at the end.
  char peek() {
    while (pos_ < text_.size() && is_skipped(text_[pos_])) ++pos_;
    // A NUL byte inside the text looks the same as the end; no parser accepts it, so both stop the
    // number.
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void advance() { ++pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

int digit_in_base(char c, int base) {
  int value = -1;
  if (is_digit(c)) value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// "1F" in base 16 gives 1 * 16 + 15 = 31; "18" in base 8 stops at the 8 and gives 1. Summing in a
// double keeps long digit runs from overflowing an integer.
double parse_based(Cursor& in, int base) {
  double value = 0;
  for (int d; (d = digit_in_base(in.peek(), base)) >= 0; in.advance()) value = value * base + d;
  return value;
}

double parse_decimal(Cursor& in) {
  std::string mantissa;
  bool any_digit = false;
  while (is_digit(in.peek())) {
    mantissa.push_back(in.peek());
    any_digit = true;
    in.advance();
  }
  if (in.peek() == '.') {
    in.advance();
    mantissa.push_back('.');
    while (is_digit(in.peek())) {
      mantissa.push_back(in.peek());
      any_digit = true;
      in.advance();
    }
  }
  if (!any_digit) return 0;
  std::string exponent;
  const char marker = in.peek();
  if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
    in.advance();
    if (in.peek() == '+' || in.peek() == '-') {
      exponent.push_back(in.peek());
      in.advance();
    }
    while (is_digit(in.peek())) {
      exponent.push_back(in.peek());
      in.advance();
    }
  }
  std::string number = mantissa;
  // strtod knows no D exponent, so "1D3" is handed over as "1e3". A marker without digits is
  // dropped: "5E+" gives 5.
  if (!exponent.empty() && exponent != "+" && exponent != "-") number += "e" + exponent;
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

std::string format_integer(long long value) {
  if (value < 0) return std::to_string(value);
  return " " + std::to_string(value);
}

double parse_number(std::string_view text) {
  Cursor in(text);
  double sign = 1;
  if (in.peek() == '+' || in.peek() == '-') {
    if (in.peek() == '-') sign = -1;
    in.advance();
  }
  if (in.peek() == '&') {
    in.advance();
    const char base = in.peek();
    if (base != 'H' && base != 'h' && base != 'O' && base != 'o') return 0;
    in.advance();
    return sign * parse_based(in, base == 'H' || base == 'h' ? 16 : 8);
  }
  return sign * parse_decimal(in);
}

bool fits_int16(double value) {
  // Rounding comes before the range test: 32767.4 fits, 32767.5 becomes 32768 and does not.
  const double rounded = std::nearbyint(value);
  return rounded >= -32768.0 && rounded <= 32767.0;  // false for NaN as well
}

std::int16_t round_to_int16(double value, std::string_view where) {
  if (!fits_int16(value)) raise(Err::kOverflow, std::string(where));
  return static_cast<std::int16_t>(std::nearbyint(value));
}

}  // namespace zembra::host
