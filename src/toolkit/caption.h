#pragma once
// Captions mark their access key with "&"; "&&" is a literal "&".
#include <cstdint>
#include <string>
#include <string_view>

namespace zembra::toolkit {

struct ShownCaption {
  std::string text;     // what is drawn
  int access_pos = -1;  // the highlighted character in text, -1 for none
};

ShownCaption shown_caption(std::string_view caption);
// The access key upper-cased, 0 when the caption has none.
std::uint8_t access_key(std::string_view caption);

}  // namespace zembra::toolkit
