/*
 * Checks the byte-wise text helpers and the conversions between CP437, Unicode and UTF-8. Case
 * mapping and glyphs are run over all 256 byte values, so a wrong entry shows even where no
 * example names it.
 */
#include "host/text.h"

#include <gtest/gtest.h>

#include <set>

namespace zembra::host {
namespace {

// Bytes compare as unsigned: 0x80 sorts after "z", although it would be negative as a signed char.
TEST(CompareBytes, OrdersByUnsignedBytesAndPrefixFirst) {
  struct Case {
    std::string a, b;
    int sign;
  } cases[] = {
      {"abc", "abc", 0},     {"", "", 0},
      {"ab", "abc", -1},     {"abc", "ab", 1},
      {"\x80", "z", 1},      {"Z", "a", -1},
      {" Zed", "Alpha", -1}, {"A ", "A", 1},
      {"\xFF", "\x7F", 1},   {std::string(1, '\0'), "", 1},
  };
  for (const auto& c : cases) {
    const int result = compare_bytes(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so the cases fix its sign but not its size.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
  }
}

// Only spaces are blanks. A tab or CR stays and also stops the trimming, so "\ta \t" comes back
// unchanged.
TEST(Trim, RemovesBlanksOnly) {
  EXPECT_EQ(trim_blanks("  a b  "), "a b");
  EXPECT_EQ(trim_blanks("\ta \t"), "\ta \t");
  EXPECT_EQ(trim_blanks("    "), "");
  EXPECT_EQ(trim_leading_blanks("  x  "), "x  ");
  EXPECT_EQ(trim_trailing_blanks("  x  "), "  x");
  EXPECT_EQ(trim_trailing_blanks("x\r "), "x\r");
}

TEST(FirstChars, CutsOrGivesWholeOrEmpty) {
  EXPECT_EQ(first_chars("abcdef", 4), "abcd");
  EXPECT_EQ(first_chars("abc", 10), "abc");
  EXPECT_EQ(first_chars("abc", 0), "");
  // A negative count acts like zero.
  EXPECT_EQ(first_chars("abc", -1), "");
}

TEST(UpperCp437, MapsEachMemberOfThe32PairsToTheSecond) {
  const std::pair<int, int> pairs[] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0xB6}, {0x84, 0x8E}, {0x85, 0xB7}, {0x86, 0x8F},
      {0x87, 0x80}, {0x88, 0xD2}, {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7},
      {0x8D, 0xDE}, {0x91, 0x92}, {0x93, 0xE2}, {0x94, 0x99}, {0x95, 0xE3}, {0x96, 0xEA},
      {0x97, 0xEB}, {0x98, 0x59}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0},
      {0xA3, 0xE9}, {0xA4, 0xA5}, {0xA6, 0x41}, {0xA7, 0x4F}, {0xC6, 0xC7}, {0xE4, 0xE5},
      {0xE7, 0xE8}, {0xEC, 0xED},
  };
  // Gathers the bytes that are expected to change, so the last loop can require each other byte to
  // map to itself.
  std::set<int> changed;
  for (const auto& [first, second] : pairs) {
    EXPECT_EQ(upper_cp437(static_cast<std::uint8_t>(first)), second) << std::hex << first;
    // The second of a pair is already upper case and has to stay, so applying the mapping twice
    // changes nothing more.
    EXPECT_EQ(upper_cp437(static_cast<std::uint8_t>(second)), second) << std::hex << second;
    changed.insert(first);
  }
  for (int b = 'a'; b <= 'z'; ++b) {
    EXPECT_EQ(upper_cp437(static_cast<std::uint8_t>(b)), b - 32);
    changed.insert(b);
  }
  for (int b = 0; b < 256; ++b) {
    if (!changed.count(b)) {
      EXPECT_EQ(upper_cp437(static_cast<std::uint8_t>(b)), b) << b;
    }
  }
}

TEST(UpperCp437, TextForm) {
  EXPECT_EQ(upper_cp437("none \x81\x87"), "NONE \x9A\x80");
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(b));
    // insert reports false for a repeat, so no two bytes may share a glyph; otherwise the way back
    // would be ambiguous.
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << b;
    EXPECT_EQ(unicode_to_cp437(glyph), b);
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(one)), one) << "byte " << b;
  }
}

TEST(Cp437, ControlBytesShowAsPicturesNeverRaw) {
  EXPECT_EQ(cp437_to_unicode(0x01), U'\u263A');
  EXPECT_EQ(cp437_to_unicode(0x1B), U'\u2190');
  EXPECT_EQ(cp437_to_unicode(0x7F), U'\u2302');
  EXPECT_EQ(cp437_to_unicode(0xB3), U'\u2502');
  EXPECT_EQ(cp437_to_utf8("A\x1B"), "A\u2190");
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(b));
    // Rules out the C0 and C1 control ranges and DEL, so converted text cannot carry terminal
    // control codes.
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "byte " << b;
  }
}

TEST(Cp437, RefusesCodePointsWithoutAByteAndBadUtf8) {
  EXPECT_EQ(unicode_to_cp437(U'\u20AC'), std::nullopt);  // euro sign
  // Byte 0x1B shows as the arrow U+2190, so the control character with the same number has no byte
  // of its own.
  EXPECT_EQ(unicode_to_cp437(0x1B), std::nullopt);
  EXPECT_EQ(utf8_to_cp437("caf\xC3\xA9"), "caf\x82");
  // In order: a cut-off sequence, an overlong NUL, a surrogate, a byte that UTF-8 never uses, and
  // three-byte text without its last byte.
  const char* bad[] = {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xFF", "\xE2\x94"};
  for (const char* text : bad) EXPECT_EQ(utf8_to_cp437(text), std::nullopt) << text;
}

}  // namespace
}  // namespace zembra::host
