// What the terminal backend makes of colours and of what curses reads.
#include <gtest/gtest.h>

#include "curses/keys.h"
#include "curses/palette.h"
#include "curses/wide_curses.h"

namespace zembra::toolkit::curses_ui {
namespace {

TEST(Palette, MapsTheDosOrderToTheTerminalsColours) {
  struct Case {
    int fore, back, colours;
    Look look;
  };
  const Case cases[] = {
      // 16 colours: DOS blue is curses blue, the bright forms are 8 further on.
      {1, 7, 256, {COLOR_BLUE, COLOR_WHITE, false, false}},
      {4, 0, 16, {COLOR_RED, COLOR_BLACK, false, false}},
      {14, 3, 16, {COLOR_YELLOW + 8, COLOR_CYAN, false, false}},
      {11, 9, 16, {COLOR_CYAN + 8, COLOR_BLUE + 8, false, false}},
      // 8 colours: a bright text colour is bold, a bright background its base.
      {15, 1, 8, {COLOR_WHITE, COLOR_BLUE, true, false}},
      {6, 12, 8, {COLOR_YELLOW, COLOR_RED, false, false}},
      // No colours: light backgrounds reversed, dark ones plain, bright text bold.
      {0, 7, 0, {0, 0, false, true}},
      {15, 1, 0, {0, 0, true, false}},
      {11, 3, 0, {0, 0, true, false}},
      {0, 14, 0, {0, 0, false, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(look_of(c.fore, c.back, c.colours), c.look)
        << c.fore << " on " << c.back << " with " << c.colours << " colours";
  }
}

TEST(Keys, CursesCodesBecomeKeys) {
  struct Case {
    int code;
    bool alt;
    Key key;
    bool event_alt, event_ctrl;
  };
  const Case cases[] = {
      {KEY_BTAB, false, Key::kBackTab, false, false},
      {KEY_UP, false, Key::kUp, false, false},
      {KEY_NPAGE, false, Key::kPageDown, false, false},
      {KEY_DC, false, Key::kDelete, false, false},
      {KEY_BACKSPACE, false, Key::kBackspace, false, false},
      {KEY_ENTER, false, Key::kEnter, false, false},
      {KEY_F(4), true, Key::kF4, true, false},    // Esc, then F4
      {KEY_F(28), false, Key::kF4, false, true},  // Ctrl+F4
      {KEY_F(52), false, Key::kF4, true, false},  // Alt+F4
      {KEY_F(1), false, Key::kF1, false, false},
      {KEY_FIND, false, Key::kHome, false, false},  // a VT220's Home
      {KEY_SELECT, false, Key::kEnd, false, false},
  };
  for (const Case& c : cases) {
    const std::optional<InputEvent> event = key_event(c.code, c.alt);
    ASSERT_TRUE(event) << c.code;
    EXPECT_EQ(event->key, c.key) << c.code;
    EXPECT_EQ(event->alt, c.event_alt) << c.code;
    EXPECT_EQ(event->ctrl, c.event_ctrl) << c.code;
  }
  EXPECT_FALSE(key_event(KEY_F(9), false));
  EXPECT_FALSE(key_event(KEY_F(2), false));  // read whole, and of no use
}

TEST(Keys, CharactersBecomeTheirDosBytesOrAreRefused) {
  struct Case {
    char32_t ch;
    bool alt;
    Key key;
    std::uint8_t byte;
  };
  const Case cases[] = {
      {U'a', false, Key::kChar, 'a'},  {U's', true, Key::kChar, 's'},  // Alt+S
      {U'é', false, Key::kChar, 0x82}, {U'☺', false, Key::kChar, 0x01},
      {U'½', false, Key::kChar, 0xAB}, {U'\r', false, Key::kEnter, 0},
      {U'\t', false, Key::kTab, 0},    {0x7F, false, Key::kBackspace, 0},
      {U' ', true, Key::kSpace, ' '},  {U' ', false, Key::kChar, ' '},
  };
  for (const Case& c : cases) {
    const std::optional<InputEvent> event = char_event(c.ch, c.alt);
    ASSERT_TRUE(event) << static_cast<int>(c.ch);
    EXPECT_EQ(event->key, c.key) << static_cast<int>(c.ch);
    EXPECT_EQ(event->alt, c.alt) << static_cast<int>(c.ch);
    if (c.key == Key::kChar || c.key == Key::kSpace) {
      EXPECT_EQ(event->ch, c.byte);
    }
  }
  EXPECT_FALSE(char_event(U'€', false));  // no DOS byte: the backend beeps
  EXPECT_FALSE(char_event(0x01, false));  // a bare control character
}

}  // namespace
}  // namespace zembra::toolkit::curses_ui
