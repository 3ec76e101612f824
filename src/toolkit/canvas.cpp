/*
 * Draws fills, text and frames into an array of cells laid out row by row. Filling clips its
 * rectangle once and then writes directly, while text and boxes go cell by cell through put, which
 * drops whatever lies outside the clip.
 */
#include "toolkit/canvas.h"

#include <algorithm>

namespace zembra::toolkit {

Rect intersect(Rect a, Rect b) {
  const int x = std::max(a.x, b.x);
  const int y = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet get a size of 0, not a negative one: columns 0 to 4 and 8 to 9
  // give x = 8, right = 5 and so w = 0.
  return Rect{x, y, std::max(0, right - x), std::max(0, bottom - y)};
}

void Canvas::fill(Rect area, std::uint8_t ch, int fore, int back) {
  // The clip is the only bound on the writes below, so it must lie inside the cell array.
  const Rect r = intersect(area, clip_);
  const Cell cell{ch, static_cast<std::uint8_t>(fore), static_cast<std::uint8_t>(back)};
  for (int row = r.y; row < r.y + r.h; ++row) {
    Cell* line = cells_ + row * width_;
    std::fill(line + r.x, line + r.x + r.w, cell);
  }
}

void Canvas::text(int col, int row, std::string_view text, int fore, int back, int max_width) {
  const int n = std::min(static_cast<int>(text.size()), max_width);
  for (int i = 0; i < n; ++i) put(col + i, row, static_cast<std::uint8_t>(text[i]), fore, back);
}

void Canvas::box(Rect area, const BoxChars& chars, int fore, int back) {
  if (area.w < 2 || area.h < 2) return;
  const int right = area.x + area.w - 1;
  const int bottom = area.y + area.h - 1;
  for (int col = area.x + 1; col < right; ++col) {
    put(col, area.y, chars.horizontal, fore, back);
    put(col, bottom, chars.horizontal, fore, back);
  }
  for (int row = area.y + 1; row < bottom; ++row) {
    put(area.x, row, chars.vertical, fore, back);
    put(right, row, chars.vertical, fore, back);
  }
  put(area.x, area.y, chars.top_left, fore, back);
  put(right, area.y, chars.top_right, fore, back);
  put(area.x, bottom, chars.bottom_left, fore, back);
  put(right, bottom, chars.bottom_right, fore, back);
}

}  // namespace zembra::toolkit
