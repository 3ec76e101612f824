/*
 * Registers window definitions and runs the program's outermost event loop over the live windows
 * held in State. Definitions come first, because asking for an undefined window is an error. From
 * then on the work passes to State, and end_program leaves however many nested loops are active by
 * throwing to run.
 */
#include "toolkit/ui.h"

#include "host/error.h"
#include "toolkit/engine.h"

namespace zembra::toolkit {

Ui::Ui(Backend& backend) : backend_(backend), state_(std::make_unique<State>(backend)) {}

// Defined here, where State is a complete type, because unique_ptr needs that to delete it.
Ui::~Ui() = default;

void Ui::define(const WindowDef& definition, std::vector<Binding> bindings) {
  for (const auto& d : state_->definitions)
    if (same_name(d->def.name, definition.name))
      host::raise(host::Err::kIllegalFunctionCall, std::string(definition.name));
  // A binding must name a control of the window, so that a misspelt name is
  // found when the window is defined rather than never.
  for (const Binding& b : bindings) {
    // An empty name binds to the window itself, as the About window's load does, so it needs no
    // matching control.
    bool known = b.control.empty();
    for (const ControlDef& c : definition.controls) known = known || same_name(c.name, b.control);
    if (!known)
      host::raise(host::Err::kIllegalFunctionCall,
                  std::string(definition.name) + "." + std::string(b.control));
  }
  state_->definitions.push_back(
      std::make_unique<Definition>(Definition{definition, std::move(bindings)}));
}

WindowRef Ui::window(std::string_view name) {
  state_->definition(name);  // an unknown window is a run-time error here
  return WindowRef(this, std::string(name));
}

int Ui::message_box(std::string_view message, MessageBoxKind kind, std::string_view title) {
  return state_->message_box(message, kind, title);
}

int Ui::run(std::string_view startup_window) {
  try {
    const WindowPtr w = state_->obtain(startup_window);
    // The load run by obtain may already have closed the window or shown it, and in either case it
    // must not be shown again here.
    if (w->in_being && !w->visible) state_->show(w);
    state_->run_until([this] { return !state_->any_visible(); });
    return 0;
  } catch (const EndProgram& end) {
    return end.exit_code;
  }
}

void Ui::end_program(int exit_code) {
  throw EndProgram{exit_code};
}

const Screen& Ui::screen() const {
  return state_->screen;
}

void Ui::bell() {
  backend_.bell();
}

void Ui::repaint() {
  for (const WindowPtr& w : state_->windows) state_->touch(*w, Dirty::kFull);
  state_->present(true);
}

}  // namespace zembra::toolkit
