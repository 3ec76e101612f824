/*
 * Turns a window definition into a live Window and answers questions about its controls.
 * build_window copies the controls in definition order, links each to its holding frame, and then
 * has place_controls work out image cells and the tab order. Containers, the tab order and the
 * focus are kept as positions in Window::controls, so inserting, removing or reordering controls
 * later breaks them. shown and usable climb the same container links to combine a control's own
 * flags with those of its frames.
 */
#include "toolkit/live.h"

#include <algorithm>
#include <cctype>

#include "host/error.h"

namespace zembra::toolkit {

bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

std::string where_of(const Window& window, const Control& control) {
  std::string where = window.name + "." + control.name;
  if (control.index != kNoIndex) where += "(" + std::to_string(control.index) + ")";
  return where;
}

namespace {

// Only frames match, by name without regard to case and by index. An empty container name means
// the window itself, -1; a name that finds no frame is an error, so a control is not silently put
// in the wrong place.
int find_container(const WindowDef& def, const std::vector<Control>& controls,
                   const ControlDef& c) {
  if (c.container.empty()) return -1;
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
    const Control& other = controls[i];
    if (other.kind == ControlKind::kFrame && same_name(other.name, c.container) &&
        other.index == c.container_index)
      return i;
  }
  host::raise(host::Err::kIllegalFunctionCall,
              std::string(def.name) + "." + std::string(c.name) + " container");
}

}  // namespace

void place_controls(Window& window) {
  auto& controls = window.controls;
  for (Control& c : controls) {
    int x = 1, y = 1;  // inside the window's border
    // Frames may hold frames; walk up to the window.
    for (int holder = c.container; holder >= 0; holder = controls[holder].container) {
      // The extra 1 steps over the frame's own border. A control at left 2, in a frame at left 3
      // of the window, gets x = 1 + (3 + 1) + 2 = 7.
      x += controls[holder].left + 1;
      y += controls[holder].top + 1;
    }
    c.x = x + c.left;
    c.y = y + c.top;
  }
  window.tab_order.resize(controls.size());
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) window.tab_order[i] = i;
  // Stable, so controls with the same tab value keep their order in the definition.
  std::stable_sort(window.tab_order.begin(), window.tab_order.end(),
                   [&](int a, int b) { return controls[a].tab < controls[b].tab; });
}

std::shared_ptr<Window> build_window(const WindowDef& def, const std::vector<Binding>& bindings) {
  auto window = std::make_shared<Window>();
  window->name = std::string(def.name);
  window->caption = std::string(def.caption);
  window->left = def.left;
  window->top = def.top;
  window->width = def.width;
  window->height = def.height;
  window->fore = def.fore;
  window->back = def.back;
  // Only the address is kept, so the bindings must outlive the window.
  window->bindings = &bindings;
  for (const ControlDef& d : def.controls) {
    Control c;
    c.kind = d.kind;
    c.name = std::string(d.name);
    c.index = d.index;
    c.text = std::string(d.text);
    c.left = d.left;
    c.top = d.top;
    c.width = d.width;
    c.height = d.height;
    c.tab = d.tab;
    c.fore = d.fore;
    c.back = d.back;
    c.enabled = d.enabled;
    c.visible = d.visible;
    c.tab_stop = d.tab_stop;
    c.default_button = d.default_button;
    c.align = d.align;
    c.selected = d.selected;
    c.framed = d.framed;
    window->controls.push_back(std::move(c));
  }
  // A second pass, because a control may be listed before the frame that holds it.
  for (std::size_t i = 0; i < def.controls.size(); ++i)
    window->controls[i].container = find_container(def, window->controls, def.controls[i]);
  place_controls(*window);
  window->image.resize(static_cast<std::size_t>(window->width) * window->height);
  return window;
}

// Position -1, the window itself, counts as shown.
bool shown(const Window& window, int position) {
  for (int p = position; p >= 0; p = window.controls[p].container)
    if (!window.controls[p].visible) return false;
  return true;
}

bool usable(const Window& window, int position) {
  for (int p = position; p >= 0; p = window.controls[p].container)
    if (!window.controls[p].visible || !window.controls[p].enabled) return false;
  return true;
}

bool has_binding(const Window& window, int position, EventKind event) {
  if (!window.bindings) return false;
  // The index is not compared, so one binding serves every element of a control array.
  return std::any_of(window.bindings->begin(), window.bindings->end(), [&](const Binding& b) {
    return b.event == event && same_name(b.control, window.controls[position].name);
  });
}

}  // namespace zembra::toolkit
