/*
 * Keeps the page of a long message box: message_key turns a key into a number of lines, and
 * scroll_message moves the top line and refills the labels.
 */
#include "toolkit/message_scroll.h"

#include <algorithm>

namespace zembra::toolkit {

bool scrolls(const Window& box) {
  return !box.message.empty();
}

std::string page_hint(int top, int total) {
  const int last = std::min(total, top + kPageRows);
  return "Lines " + std::to_string(top + 1) + "-" + std::to_string(last) + " of " +
         std::to_string(total) + ": PgUp, PgDn, arrows scroll";
}

// Needs at least kPageRows message lines and the labels already in place; build_box calls it with
// 0 to fill the first page.
void scroll_message(Window& box, int lines) {
  const int total = static_cast<int>(box.message.size());
  // With 30 lines and 17 page rows the top stays within 0 to 13, so the last page is full.
  box.message_top = std::clamp(box.message_top + lines, 0, std::max(0, total - kPageRows));
  // The line labels come first among the box's controls, the hint after them.
  for (int row = 0; row < kPageRows; ++row) {
    box.controls[static_cast<std::size_t>(row)].text =
        box.message[static_cast<std::size_t>(box.message_top + row)];
  }
  box.controls[kPageRows].text = page_hint(box.message_top, total);
}

bool message_key(Window& box, const InputEvent& event) {
  if (!scrolls(box) || event.alt || event.ctrl) return false;
  const int total = static_cast<int>(box.message.size());
  switch (event.key) {
    case Key::kUp:
      scroll_message(box, -1);
      return true;
    case Key::kDown:
      scroll_message(box, 1);
      return true;
    case Key::kPageUp:
      scroll_message(box, -kPageRows);
      return true;
    case Key::kPageDown:
      scroll_message(box, kPageRows);
      return true;
    case Key::kHome:
      // A move by the whole length overshoots on purpose; the clamp stops it at the first line,
      // and at the last page for End.
      scroll_message(box, -total);
      return true;
    case Key::kEnd:
      scroll_message(box, total);
      return true;
    default:
      return false;
  }
}

}  // namespace zembra::toolkit
