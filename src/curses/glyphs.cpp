#include "curses/glyphs.h"

#include <string_view>

#include "host/text.h"

namespace zembra::toolkit::curses_ui {
namespace {

// One row of 16 bytes a line, 0x00 to 0xFF.
constexpr std::string_view kAsciiLookAlikes =
    " oo*****#o#????*"   // 0x00 ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    "><|!PS-|^v><L-^v"   // 0x10 ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼
    " !\"#$%&'()*+,-./"  // 0x20
    "0123456789:;<=>?"   // 0x30
    "@ABCDEFGHIJKLMNO"   // 0x40
    "PQRSTUVWXYZ[\\]^_"  // 0x50
    "`abcdefghijklmno"   // 0x60
    "pqrstuvwxyz{|}~?"   // 0x70 ... ⌂
    "CueaaaaceeeiiiAA"   // 0x80 Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    "EaAooouuyOUcLYPf"   // 0x90 É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "aiounNao?--?\?!<>"  // 0xA0 á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    "###|++++++|+++++"   // 0xB0 ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "++++-++++++++=++"   // 0xC0 └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "+++++++++++#####"   // 0xD0 ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    "aBGpSsutFOOd8oen"   // 0xE0 α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    "=+><||/~o..vn2# ";  // 0xF0 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ (no-break space)
static_assert(kAsciiLookAlikes.size() == 256);

bool control_byte(std::uint8_t byte) {
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

char ascii_look_alike(std::uint8_t byte) {
  return kAsciiLookAlikes[byte];
}

char32_t glyph(std::uint8_t byte, OutputForm form) {
  switch (form) {
    case OutputForm::kCp437:
      return control_byte(byte) ? static_cast<char32_t>(ascii_look_alike(byte)) : byte;
    case OutputForm::kAscii:
      return static_cast<char32_t>(ascii_look_alike(byte));
    case OutputForm::kAuto:
    case OutputForm::kUtf8:
      break;
  }
  return host::cp437_to_unicode(byte);
}

}  // namespace zembra::toolkit::curses_ui
