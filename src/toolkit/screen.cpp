/*
 * Reads the cell grid back as UTF-8 text, leaving out colours and the cursor.
 */
#include "toolkit/screen.h"

#include "host/text.h"

namespace zembra::toolkit {

std::string Screen::row_text(int row) const {
  std::string bytes;
  bytes.reserve(kWidth);
  for (int col = 0; col < kWidth; ++col) bytes.push_back(static_cast<char>(at(col, row).ch));
  return host::cp437_to_utf8(bytes);
}

std::string Screen::text() const {
  std::string all;
  for (int row = 0; row < kHeight; ++row) {
    if (row > 0) all.push_back('\n');
    all += row_text(row);
  }
  return all;
}

// Rows are joined by '\n', so words running over a row's end match only if utf8 holds that break.
bool Screen::contains(std::string_view utf8) const {
  return text().find(utf8) != std::string::npos;
}

}  // namespace zembra::toolkit
