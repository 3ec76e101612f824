#include "curses/palette.h"

#include <array>

#include "curses/wide_curses.h"

namespace zembra::toolkit::curses_ui {
namespace {

// The DOS order puts blue first, curses (ANSI) red.
constexpr std::array<short, 8> kCursesBase = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                              COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                              COLOR_YELLOW, COLOR_WHITE};

// Perceived lightness of each DOS colour on the VGA palette (ITU-R 601
// weights, 0-255), for telling light backgrounds from dark ones.
constexpr std::array<int, 16> kLightness = {0,  19,  100, 119, 51,  70,  101, 170,
                                            85, 104, 185, 204, 136, 155, 236, 255};
constexpr int kLight = 128;

}  // namespace

Look look_of(int dos_fore, int dos_back, int colours) {
  const int fore = dos_fore & 15;
  const int back = dos_back & 15;
  Look look;
  if (colours >= 16) {
    look.fore = static_cast<short>(kCursesBase[fore & 7] + (fore & 8));
    look.back = static_cast<short>(kCursesBase[back & 7] + (back & 8));
  } else if (colours >= 8) {
    // Eight colours: a bright text colour shows as bold, a bright background
    // as its base colour.
    look.fore = kCursesBase[fore & 7];
    look.back = kCursesBase[back & 7];
    look.bold = (fore & 8) != 0;
  } else {
    // No colours: a light background (the windows' white) shows in reverse
    // video and a dark one (a selected line, a highlighted control) plainly,
    // so what the colours set apart from its window stays apart.
    look.reverse = kLightness[back] >= kLight;
    look.bold = (fore & 8) != 0;
  }
  return look;
}

}  // namespace zembra::toolkit::curses_ui
