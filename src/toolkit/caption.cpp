/*
 * Separates a caption's drawn text from the position of its access key, and derives the key from
 * that result.
 */
#include "toolkit/caption.h"

#include "host/text.h"

namespace zembra::toolkit {

ShownCaption shown_caption(std::string_view caption) {
  ShownCaption shown;
  shown.text.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // The first marked character wins, and a final "&" is drawn as itself. "Save && E&xit" gives
    // "Save & Exit" with position 8.
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && shown.access_pos < 0)
        shown.access_pos = static_cast<int>(shown.text.size());
    }
    shown.text.push_back(caption[i]);
  }
  return shown;
}

std::uint8_t access_key(std::string_view caption) {
  const ShownCaption shown = shown_caption(caption);
  if (shown.access_pos < 0) return 0;
  return host::upper_cp437(static_cast<std::uint8_t>(shown.text[shown.access_pos]));
}

}  // namespace zembra::toolkit
