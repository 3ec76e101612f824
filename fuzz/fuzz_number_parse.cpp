// Number text: reading any bytes, writing integers back as text, and the
// 16-bit rounding that raises Overflow exactly when the value does not fit.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "host/error.h"
#include "host/number.h"

namespace {

using zembra::fuzz::check;
using zembra::host::Err;
using zembra::host::RuntimeError;

void check_int16_rounding(double value) {
  const bool fits = zembra::host::fits_int16(value);
  try {
    const std::int16_t rounded = zembra::host::round_to_int16(value, "fuzz");
    check(fits, "round_to_int16 returned for a value fits_int16 refuses");
    check(std::fabs(value - rounded) <= 0.5, "rounded further than half a unit");
    // Halves go to the even neighbour.
    if (std::fabs(value - rounded) == 0.5) check(rounded % 2 == 0, "a half went to the odd side");
  } catch (const RuntimeError& e) {
    check(!fits, "round_to_int16 raised for a value fits_int16 accepts");
    check(e.code() == Err::kOverflow, "round_to_int16 raised something other than Overflow");
  }
}

void check_integer_round_trip(long long value) {
  const std::string text = zembra::host::format_integer(value);
  check(text[0] == (value < 0 ? '-' : ' '), "integer sign rule broken");
  check(text.size() == 1 || text[1] != '0' || value == 0, "leading zero");
  check(zembra::host::parse_number(text) == static_cast<double>(value),
        "integer does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const double parsed = zembra::host::parse_number(text);
  check(!std::isnan(parsed), "parse_number gave NaN");
  // Only the first 128 bytes are looked at.
  if (size > 128) check(zembra::host::parse_number(text.substr(0, 128)) == parsed, "read past 128");
  check_int16_rounding(parsed);

  // The raw bytes as a double and as an integer reach the values text seldom
  // gives: NaN, infinities, huge and tiny magnitudes, the integer extremes.
  if (size >= sizeof(double)) {
    double raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    check_int16_rounding(raw);
    long long integer = 0;
    std::memcpy(&integer, data, sizeof integer);
    check_integer_round_trip(integer);
  }
  return 0;
}
