#pragma once
// The 80 x 25 cell screen every backend presents: a CP437 byte and a fore and
// back colour (0-15, DOS order) per cell.
#include <array>
#include <cstdint>
#include <string>

namespace zembra::toolkit {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fore = 7;
  std::uint8_t back = 0;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 25;

  std::array<Cell, kWidth * kHeight> cells{};
  // Where the terminal cursor stands (the focused text box's caret), or -1.
  int cursor_col = -1;
  int cursor_row = -1;

  Cell& at(int col, int row) { return cells[row * kWidth + col]; }
  const Cell& at(int col, int row) const { return cells[row * kWidth + col]; }
  // One row as UTF-8 glyphs, 80 characters.
  std::string row_text(int row) const;
  // All 25 rows joined with '\n'.
  std::string text() const;
  bool contains(std::string_view utf8) const;

  bool operator==(const Screen&) const = default;
};

}  // namespace zembra::toolkit
