/*
 * Converts text between CP437 bytes and Unicode or UTF-8, and holds the byte-wise comparing,
 * trimming, cutting and upper-casing. The glyph table is the single source for both directions:
 * going out, a byte indexes it directly; coming back, a sorted copy is searched by code point.
 * Upper-casing goes through a second table, computed at compile time from the pair list. Both
 * UTF-8 conversions return printable ASCII unchanged before they try the slower path of one
 * character at a time.
 */
#include "host/text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace zembra::host {
namespace {

// The glyph of every CP437 byte. The control range shows its traditional
// pictures; byte 0 shows as a figure space so that it stays distinct from
// the blank (0x20) and the no-break space (0xFF).
constexpr std::array<char32_t, 256> kGlyphs = {
    0x2007, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The upper-case pairs above 127: a byte equal to either member becomes the
// second member.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 32> kUpperPairs = {{
    {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0xB6}, {0x84, 0x8E}, {0x85, 0xB7}, {0x86, 0x8F},
    {0x87, 0x80}, {0x88, 0xD2}, {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7},
    {0x8D, 0xDE}, {0x91, 0x92}, {0x93, 0xE2}, {0x94, 0x99}, {0x95, 0xE3}, {0x96, 0xEA},
    {0x97, 0xEB}, {0x98, 0x59}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0},
    {0xA3, 0xE9}, {0xA4, 0xA5}, {0xA6, 0x41}, {0xA7, 0x4F}, {0xC6, 0xC7}, {0xE4, 0xE5},
    {0xE7, 0xE8}, {0xEC, 0xED},
}};

// Starts from the identity, so a byte that neither later loop touches maps to itself. No pair's
// second member is the first of another pair, so upper-casing twice gives the same as once: 0x81
// gives 0x9A, and 0x9A stays.
constexpr std::array<std::uint8_t, 256> make_upper_table() {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<std::uint8_t>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<std::uint8_t>(b - 'a' + 'A');
  for (const auto& [first, second] : kUpperPairs) {
    table[first] = second;
    table[second] = second;
  }
  return table;
}

constexpr std::array<std::uint8_t, 256> kUpper = make_upper_table();

struct Reverse {
  char32_t code_point;
  std::uint8_t byte;
};

// Code points sorted for a binary search back to their byte.
const std::array<Reverse, 256>& reverse_table() {
  // Built on the first call and kept; C++ makes the initialisation of a local static happen once
  // even when threads race for it.
  static const std::array<Reverse, 256> table = [] {
    std::array<Reverse, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = {kGlyphs[b], static_cast<std::uint8_t>(b)};
    // The 256 glyphs are all different, so the unstable sort leaves just one possible order and
    // each code point leads to one byte.
    std::sort(t.begin(), t.end(),
              [](const Reverse& x, const Reverse& y) { return x.code_point < y.code_point; });
    return t;
  }();
  return table;
}

// The lead byte's high bits tell the length, and each following byte carries six bits under the
// mark 0x80. U+2588 takes the three-byte branch: 0xE0 | 2, 0x80 | 0x16, 0x80 | 0x08, which is E2
// 96 88.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at pos; nullopt for malformed input (overlong
// forms, surrogates, values past U+10FFFF, truncated sequences).
std::optional<char32_t> decode_utf8(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  int extra = 0;
  char32_t cp = 0;
  // The smallest value that needs this length; a smaller result is an overlong form. C0 80 decodes
  // to 0, below 0x80, and is refused.
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // The last byte needed is at pos + extra, so it must lie inside the text before the loop reads
  // it: a three-byte lead at 0 in a text of two bytes gives 0 + 2 >= 2.
  if (pos + extra >= s.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // For C3 A9, cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  pos += extra + 1;
  return cp;
}

}  // namespace

int compare_bytes(std::string_view a, std::string_view b) {
  // memcmp compares as unsigned char, the order wanted here.
  const std::size_t n = std::min(a.size(), b.size());
  // With n == 0 memcmp is skipped, since an empty view may hold a null pointer. Its result
  // promises only a sign, so it is reduced to -1 or 1.
  if (const int common = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n); common != 0) {
    return common < 0 ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string trim_leading_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // npos means there is nothing but blanks, or no text at all; substr would throw on it.
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string trim_trailing_blanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  // last is an index, so the length kept is one more.
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trim_blanks(std::string_view text) {
  return trim_leading_blanks(trim_trailing_blanks(text));
}

std::string first_chars(std::string_view text, int n) {
  // Must come before the cast: a negative n would turn into a huge size and return the whole text.
  if (n <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

std::uint8_t upper_cp437(std::uint8_t byte) {
  return kUpper[byte];
}

std::string upper_cp437(std::string_view text) {
  std::string out(text);
  // Through unsigned char first, because a char above 127 may be negative and would index outside
  // the table.
  for (char& c : out) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
  return out;
}

char32_t cp437_to_unicode(std::uint8_t byte) {
  return kGlyphs[byte];
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
  const auto& table = reverse_table();
  const auto it =
      std::lower_bound(table.begin(), table.end(), code_point,
                       [](const Reverse& entry, char32_t cp) { return entry.code_point < cp; });
  // lower_bound gives the first entry not below the code point, which may be a larger one or the
  // end, so equality has to be checked.
  if (it == table.end() || it->code_point != code_point) return std::nullopt;
  return it->byte;
}

namespace {

// Blank to tilde read the same in CP437 and in UTF-8: most names and texts
// need no decoding at all.
bool plain_ascii(std::string_view text) {
  // Holds whether char is signed or not: bytes from 0x80 up fail the lower bound as negatives or
  // the upper one as large values. 0x7F is left out because its glyph is U+2302.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace

std::string cp437_to_utf8(std::string_view text) {
  if (plain_ascii(text)) return std::string(text);
  std::string out;
  // No glyph lies above U+FFFF, so three bytes for each character is the most needed.
  out.reserve(text.size() * 3);
  for (char c : text) append_utf8(out, kGlyphs[static_cast<unsigned char>(c)]);
  return out;
}

std::optional<std::string> utf8_to_cp437(std::string_view utf8) {
  if (plain_ascii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto cp = decode_utf8(utf8, pos);
    if (!cp) return std::nullopt;
    const auto byte = unicode_to_cp437(*cp);
    // One character without a byte refuses the whole text. This includes control characters such
    // as U+000A: byte 0x0A stands for its picture U+25D9, so a line feed has no entry.
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace zembra::host
