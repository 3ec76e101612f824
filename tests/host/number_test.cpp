/*
 * Checks the conversions between text and numbers and the rounding to 16 bits. Parsing does not
 * fail on bad text: it gives the value of what it could read, or 0. Rounding does fail, with an
 * overflow error, when the result does not fit.
 */
#include "host/number.h"

#include <gtest/gtest.h>

#include <cmath>

#include "error_matchers.h"
#include "host/error.h"

namespace zembra::host {
namespace {

// The first character is the place of the sign, a blank when there is no minus.
TEST(FormatInteger, BlankBeforeZeroAndPositive) {
  EXPECT_EQ(format_integer(5), " 5");
  EXPECT_EQ(format_integer(0), " 0");
  EXPECT_EQ(format_integer(-5), "-5");
  EXPECT_EQ(format_integer(305), " 305");
  EXPECT_EQ(format_integer(-32768), "-32768");
}

// Blanks, tabs and line ends are skipped even between digits, so "1 2" is 12. Reading stops at the
// first character that does not fit: "&O18" gives 1 because 8 is no octal digit. D marks an
// exponent as E does, and an E with no digits after it is ignored.
TEST(ParseNumber, FollowsTheTextToNumberRules) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"12", 12},     {"1 2", 12}, {" \t1\r\n2 ", 12}, {"12AB", 12}, {"&H1F", 31},  {"&h1f", 31},
      {"&O17", 15},   {"&O18", 1}, {"1D2", 100},       {"1E2", 100}, {"1e-1", 0.1}, {"-3", -3},
      {"+4", 4},      {".5", 0.5}, {"99.5", 99.5},     {"5.", 5},    {"", 0},       {"abc", 0},
      {"-", 0},       {".", 0},    {"&", 0},           {"&X1", 0},   {"1E", 1},     {"- 7", -7},
      {"1.2.3", 1.2}, {"--1", 0},  {"-&H10", -16},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(parse_number(c.text), c.value) << c.text;
}

TEST(ParseNumber, LooksAtTheFirst128BytesOnly) {
  const std::string ones(128, '1');
  // The skipped blanks count towards the limit: 7 is byte 128 and is read, 9 is byte 129 and is
  // not.
  EXPECT_DOUBLE_EQ(parse_number(std::string(127, ' ') + "7" + "9"), 7);
  EXPECT_DOUBLE_EQ(parse_number(std::string(128, ' ') + "7"), 0);
  EXPECT_GT(parse_number(ones + "1"), 0);
  EXPECT_DOUBLE_EQ(parse_number(ones + "1"), parse_number(ones));
}

// The range is judged after rounding: -32768.5 lies outside it but goes to the even -32768 and
// fits.
TEST(RoundToInt16, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int result;
  } cases[] = {
      {2.5, 2}, {3.5, 4},         {-2.5, -2},         {-3.5, -4},       {2.4, 2},       {2.6, 3},
      {0.5, 0}, {32767.4, 32767}, {-32768.5, -32768}, {-32768, -32768}, {32767, 32767},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(fits_int16(c.value)) << c.value;
    EXPECT_EQ(round_to_int16(c.value, "test"), c.result) << c.value;
  }
}

TEST(RoundToInt16, OutsideTheRangeIsOverflowNeverAWrap) {
  // 32767.5 is the nearest miss above: its even neighbour is 32768, one too many.
  for (double value : {32767.5, 32768.0, -32769.0, -32768.6, 1e30, -1e30, std::nan(""), HUGE_VAL}) {
    EXPECT_FALSE(fits_int16(value)) << value;
    try {
      round_to_int16(value, "Max Lines");
      ADD_FAILURE() << "no error for " << value;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), Err::kOverflow);
      // The text passed in comes back as the place of the error, so a caller can name the setting
      // at fault.
      EXPECT_EQ(error.where(), "Max Lines");
    }
  }
}

}  // namespace
}  // namespace zembra::host
