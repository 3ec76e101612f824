// What each output form sends for a cell's byte.
#include <gtest/gtest.h>

#include "curses/glyphs.h"

namespace zembra::toolkit::curses_ui {
namespace {

TEST(Glyphs, EachFormDrawsTheByteItsOwnWay) {
  struct Case {
    std::uint8_t byte;
    OutputForm form;
    char32_t sent;
  };
  const Case cases[] = {
      {0xB3, OutputForm::kUtf8, U'│'},
      {0xB3, OutputForm::kCp437, 0xB3},
      {0xB3, OutputForm::kAscii, U'|'},
      {0xC4, OutputForm::kAscii, U'-'},
      {0xDA, OutputForm::kAscii, U'+'},
      {0xCD, OutputForm::kAscii, U'='},
      {0xB0, OutputForm::kAscii, U'#'},
      {0xDB, OutputForm::kAscii, U'#'},
      {0x82, OutputForm::kUtf8, U'é'},
      {0x82, OutputForm::kCp437, 0x82},
      {0x82, OutputForm::kAscii, U'e'},
      {0x9B, OutputForm::kCp437, 0x9B},
      {'A', OutputForm::kCp437, U'A'},
      {'A', OutputForm::kAscii, U'A'},
      // Control bytes: their glyphs in UTF-8, look-alikes where a terminal
      // would take the byte as a control.
      {0x1B, OutputForm::kUtf8, U'←'},
      {0x1B, OutputForm::kCp437, U'<'},
      {0x07, OutputForm::kCp437, U'*'},
      {0x1F, OutputForm::kAscii, U'v'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glyph(c.byte, c.form), c.sent)
        << "byte " << int{c.byte} << " in form " << static_cast<int>(c.form);
  }
}

TEST(Glyphs, NoFormEverSendsAControlCharacter) {
  for (OutputForm form : {OutputForm::kUtf8, OutputForm::kCp437, OutputForm::kAscii}) {
    for (int byte = 0; byte < 256; ++byte) {
      const char32_t sent = glyph(static_cast<std::uint8_t>(byte), form);
      EXPECT_TRUE(sent >= 0x20 && sent != 0x7F) << byte;
      if (form == OutputForm::kAscii) {
        EXPECT_LT(sent, 0x7F) << byte;
      }
      // No C1 control from the UTF-8 form either; the CP437 form sends
      // 128-159 as the BBS terminal's own characters.
      if (form == OutputForm::kUtf8) {
        EXPECT_FALSE(sent >= 0x80 && sent < 0xA0) << byte;
      }
    }
  }
}

}  // namespace
}  // namespace zembra::toolkit::curses_ui
