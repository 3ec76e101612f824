/*
 * Decides which controls may hold the focus and which control a key leads to, from the window's
 * tab order and each control's kind, state and caption. The searches return a position in
 * `controls`, or -1 for none. Only ensure_focus and select_option change the window, and they
 * leave the redrawing to their callers.
 */
#include "toolkit/focus.h"

#include "host/text.h"
#include "toolkit/caption.h"

namespace zembra::toolkit {

bool can_focus(const Window& window, int position) {
  if (position < 0 || position >= static_cast<int>(window.controls.size())) return false;
  const ControlKind kind = window.controls[position].kind;
  if (kind == ControlKind::kLabel || kind == ControlKind::kFrame) return false;
  return usable(window, position);
}

bool tab_reachable(const Window& window, int position) {
  return can_focus(window, position) && window.controls[position].tab_stop;
}

int tab_neighbour(const Window& window, int from, int step) {
  const auto& order = window.tab_order;
  const int n = static_cast<int>(order.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (order[i] == from) at = i;
  // Start one step short of the wanted end: with n = 4, step 1 begins at 3 and first tries index
  // 0, step -1 begins at 0 and first tries index 3.
  if (at < 0) at = step > 0 ? n - 1 : 0;  // no focus yet: start from the ends
  // k runs up to n, so `from` itself is tried last and is returned when it alone is reachable.
  for (int k = 1; k <= n; ++k) {
    const int candidate = order[((at + step * k) % n + n) % n];
    if (tab_reachable(window, candidate)) return candidate;
  }
  return -1;
}

void ensure_focus(Window& window) {
  // A control without a tab stop keeps a focus it already has, but is not given one below.
  if (can_focus(window, window.focus)) return;
  window.focus = -1;
  for (int position : window.tab_order) {
    if (tab_reachable(window, position)) {
      window.focus = position;
      return;
    }
  }
}

int enter_target(const Window& window) {
  if (window.focus >= 0 && window.controls[window.focus].kind == ControlKind::kCommandButton)
    return window.focus;
  for (int i = 0; i < static_cast<int>(window.controls.size()); ++i)
    if (window.controls[i].default_button && usable(window, i)) return i;
  return -1;
}

int access_key_owner(const Window& window, std::uint8_t key) {
  const std::uint8_t wanted = host::upper_cp437(key);
  // 0 stands for a caption without an access key, so looking it up would match such buttons.
  if (wanted == 0) return -1;
  for (int position : window.tab_order) {
    const Control& c = window.controls[position];
    if (c.kind != ControlKind::kCommandButton && c.kind != ControlKind::kOptionButton) continue;
    if (usable(window, position) && access_key(c.text) == wanted) return position;
  }
  return -1;
}

void select_option(Window& window, int position) {
  // Options placed directly on the window share a negative container and so form one group.
  const int container = window.controls[position].container;
  for (Control& c : window.controls)
    if (c.kind == ControlKind::kOptionButton && c.container == container) c.selected = false;
  window.controls[position].selected = true;
}

}  // namespace zembra::toolkit
