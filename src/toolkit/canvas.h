#pragma once
// Drawing into a block of cells (a window's image or the screen), clipped to
// a rectangle so that a control never spills out of its container.
#include <cstdint>
#include <string_view>

#include "toolkit/screen.h"

namespace zembra::toolkit {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int col, int row) const {
    return col >= x && col < x + w && row >= y && row < y + h;
  }
};

Rect intersect(Rect a, Rect b);

struct BoxChars {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
inline constexpr BoxChars kSingleBox{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
inline constexpr BoxChars kDoubleBox{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

class Canvas {
 public:
  Canvas(Cell* cells, int width, int height)
      : cells_(cells), width_(width), clip_{0, 0, width, height} {}

  void set_clip(Rect clip) { clip_ = clip; }

  void put(int col, int row, std::uint8_t ch, int fore, int back) {
    if (!clip_.contains(col, row)) return;
    cells_[row * width_ + col] =
        Cell{ch, static_cast<std::uint8_t>(fore), static_cast<std::uint8_t>(back)};
  }
  void fill(Rect area, std::uint8_t ch, int fore, int back);
  // At most max_width characters of text from col on.
  void text(int col, int row, std::string_view text, int fore, int back, int max_width = 1 << 20);
  void box(Rect area, const BoxChars& chars, int fore, int back);

 private:
  Cell* cells_;
  int width_;
  Rect clip_;
};

}  // namespace zembra::toolkit
