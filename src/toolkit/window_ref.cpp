/*
 * Carries out window operations by looking the window up by name on each call, so a WindowRef
 * stays usable after its window is closed. Calls that go through obtain create a missing window
 * and run its load, while those that use find leave it absent. Closing and the state queries use
 * find, so asking about a window does not bring it into being.
 */
#include "host/error.h"
#include "toolkit/engine.h"

namespace zembra::toolkit {

void WindowRef::show() {
  Ui::State& s = *ui_->state_;
  const WindowPtr w = s.obtain(name_);
  // The load may have closed its own window, leaving nothing to show.
  if (w->in_being) s.show(w);
}

void WindowRef::show_modal() {
  Ui::State& s = *ui_->state_;
  const WindowPtr w = s.obtain(name_);
  if (w->in_being) s.show_modal(w);
}

void WindowRef::hide() {
  Ui::State& s = *ui_->state_;
  s.hide(s.obtain(name_));
}

void WindowRef::close() {
  Ui::State& s = *ui_->state_;
  if (const WindowPtr w = s.find(name_)) s.unload(w);
}

void WindowRef::set_caption(std::string_view caption) {
  Ui::State& s = *ui_->state_;
  const WindowPtr w = s.obtain(name_);
  w->caption = std::string(caption);
  s.changed(*w, Dirty::kTitle);
}

std::string WindowRef::caption() const {
  return ui_->state_->obtain(name_)->caption;
}

bool WindowRef::in_being() const {
  return ui_->state_->find(name_) != nullptr;
}

bool WindowRef::visible() const {
  const WindowPtr w = ui_->state_->find(name_);
  return w && w->visible;
}

ControlRef WindowRef::control(std::string_view name) const {
  // Only the names are stored, so a misspelt control goes unnoticed at this point.
  return ControlRef(ui_, name_, std::string(name), kNoIndex);
}

ControlRef WindowRef::control(std::string_view name, int index) const {
  return ControlRef(ui_, name_, std::string(name), index);
}

std::string WindowRef::focused_control() const {
  const WindowPtr w = ui_->state_->find(name_);
  // A negative focus means that no control holds it, so it must not be used as an index.
  if (!w || w->focus < 0) return {};
  const Control& c = w->controls[w->focus];
  if (c.index == kNoIndex) return c.name;
  return c.name + "(" + std::to_string(c.index) + ")";
}

}  // namespace zembra::toolkit
