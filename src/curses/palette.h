#pragma once
// How a cell's DOS colours (0-15: 0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 white, 8-15 their bright forms) look on a terminal
// that offers a given number of colours.
namespace zembra::toolkit::curses_ui {

struct Look {
  // curses colour numbers; unused when the terminal has no colours
  short fore = 0;
  short back = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const Look&) const = default;
};

// colours: what the terminal offers (0 when it has none).
Look look_of(int dos_fore, int dos_back, int colours);

}  // namespace zembra::toolkit::curses_ui
