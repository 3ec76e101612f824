// The operations handlers use on controls; each one the control's kind lacks
// is a run-time error.
#include <algorithm>
#include <initializer_list>

#include "host/error.h"
#include "toolkit/control_keys.h"
#include "toolkit/engine.h"
#include "toolkit/focus.h"

namespace zembra::toolkit {
namespace {

using Target = Ui::State::Target;

// Returns the very target it was given, so that a caller can go straight on to control(). The
// result is a reference to the caller's object and must not outlive it.
const Target& require(const Target& t, std::initializer_list<ControlKind> kinds) {
  if (std::find(kinds.begin(), kinds.end(), t.control().kind) == kinds.end())
    host::raise(host::Err::kIllegalFunctionCall, where_of(*t.window, t.control()));
  return t;
}

// For a bad argument or state rather than a wrong kind, though the error is the same one. Callers
// go on to use the value they checked, so this must not return.
void fail(const Target& t) {
  host::raise(host::Err::kIllegalFunctionCall, where_of(*t.window, t.control()));
}

// The kinds whose text field is a caption. A text box keeps its contents in that field, and is
// reached through text() and set_text() instead.
constexpr auto kCaptioned = {ControlKind::kLabel, ControlKind::kCommandButton, ControlKind::kFrame,
                             ControlKind::kOptionButton};

}  // namespace

std::string ControlRef::text() const {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  const Control& c = require(t, {ControlKind::kTextBox, ControlKind::kListBox}).control();
  if (c.kind == ControlKind::kTextBox) return c.text;
  // A list box answers with its selected line; without a selection (-1) the answer is empty, which
  // an empty selected line would give too.
  return c.list_index >= 0 ? c.items[c.list_index] : std::string();
}

void ControlRef::set_text(std::string_view text) {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  Control& c = require(t, {ControlKind::kTextBox}).control();
  c.text = std::string(text);
  // The old caret and scroll position could lie behind the end of a shorter text, so both return
  // to the start.
  c.cursor = 0;
  c.scroll = 0;
  ui_->state_->changed(*t.window);
}

std::string ControlRef::caption() const {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  return require(t, kCaptioned).control().text;
}

void ControlRef::set_caption(std::string_view caption) {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  require(t, kCaptioned).control().text = std::string(caption);
  ui_->state_->changed(*t.window);
}

bool ControlRef::selected() const {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  return require(t, {ControlKind::kOptionButton}).control().selected;
}

void ControlRef::set_selected(bool selected) {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  Control& c = require(t, {ControlKind::kOptionButton}).control();
  if (selected) {
    select_option(*t.window, t.position);
  } else {
    // Clearing touches this button alone, so its group can be left with no button selected.
    c.selected = false;
  }
  ui_->state_->changed(*t.window);
}

void ControlRef::set_fore_color(int color) {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  // A command button's text colour is the toolkit's.
  if (t.control().kind == ControlKind::kCommandButton || color < 0 || color > 15) fail(t);
  // Only 0 to 15 gets this far, so the default colour, -1, cannot be put back through this call.
  t.control().fore = color;
  ui_->state_->changed(*t.window);
}

bool ControlRef::enabled() const {
  return ui_->state_->resolve(window_, name_, index_).control().enabled;
}

void ControlRef::set_enabled(bool enabled) {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  t.control().enabled = enabled;
  ensure_focus(*t.window);  // a disabled control gives the focus away
  ui_->state_->changed(*t.window);
}

void ControlRef::set_focus() {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  if (!can_focus(*t.window, t.position)) fail(t);
  // Passing false marks this as not done by keyboard, which leaves a text box's caret where it was
  // instead of moving it to the end.
  ui_->state_->focus_to(*t.window, t.position, false);
  ui_->state_->changed(*t.window);
}

void ControlRef::add_item(std::string_view line) {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  // Lines are added at the end, so the selection and the scroll position keep pointing at the same
  // lines. The list is not scrolled to show the new one.
  require(t, {ControlKind::kListBox}).control().items.emplace_back(line);
  ui_->state_->changed(*t.window);
}

void ControlRef::clear_items() {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  Control& c = require(t, {ControlKind::kListBox}).control();
  c.items.clear();
  // The selection must go along with the items, because text() uses any index of 0 or more to read
  // from them.
  c.list_index = -1;
  c.top_item = 0;
  ui_->state_->changed(*t.window);
}

int ControlRef::item_count() const {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  return static_cast<int>(require(t, {ControlKind::kListBox}).control().items.size());
}

std::string ControlRef::item(int position) const {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  const Control& c = require(t, {ControlKind::kListBox}).control();
  if (position < 0 || position >= static_cast<int>(c.items.size())) fail(t);
  return c.items[position];
}

int ControlRef::list_index() const {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  return require(t, {ControlKind::kListBox}).control().list_index;
}

void ControlRef::set_list_index(int position) {
  const Target t = ui_->state_->resolve(window_, name_, index_);
  Control& c = require(t, {ControlKind::kListBox}).control();
  // -1 is valid and clears the selection; with 3 items the accepted range is -1 to 2.
  if (position < -1 || position >= static_cast<int>(c.items.size())) fail(t);
  c.list_index = position;
  // Brings the chosen line into view. No click handler is run for a selection made this way.
  keep_selection_visible(c);
  ui_->state_->changed(*t.window);
}

}  // namespace zembra::toolkit
