// Finding the control a handler names: by name without regard to case, and
// by index for the elements of a control array.
#include "host/error.h"
#include "toolkit/engine.h"

namespace zembra::toolkit {

Ui::State::Target Ui::State::resolve(std::string_view window, std::string_view name, int index) {
  const WindowPtr w = obtain(window);
  int found = -1;
  int first = -1;
  bool is_array = false;
  for (int i = 0; i < static_cast<int>(w->controls.size()); ++i) {
    const Control& c = w->controls[i];
    if (!same_name(c.name, name)) continue;
    if (first < 0) first = i;
    if (c.index != kNoIndex) is_array = true;
    if (c.index == index) found = i;
  }
  std::string where = w->name + "." + (first >= 0 ? w->controls[first].name : std::string(name));
  if (index != kNoIndex) where += "(" + std::to_string(index) + ")";
  // Unknown name, an array used without an index, a single control with one,
  // or an element that does not exist.
  if (first < 0 || is_array != (index != kNoIndex) || found < 0)
    host::raise(host::Err::kIllegalFunctionCall, where);
  return Target{w, found};
}

}  // namespace zembra::toolkit
