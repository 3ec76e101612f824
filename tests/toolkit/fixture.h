/*
 * Sets up two small windows on a scripted terminal and a test base class that records what their
 * handlers see. define() registers both windows; their load and key handlers write to `log` first
 * and then run a hook the test may supply. A test calls define() once, queues input on `backend`,
 * runs `ui` and compares the log or the frames. Positions, texts and starting states are part of
 * what the tests expect, so a change here can break checks elsewhere.
 */
#pragma once
// Test-only windows on the scripted backend, and a record of the handlers
// they ran.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/scripted_backend.h"
#include "toolkit/ui.h"

namespace zembra::toolkit::testing {

using K = ControlKind;

// "Form" at column 5, row 2: its interior starts at screen cell (6, 3).
inline constexpr int kFormLeft = 5, kFormTop = 2;
// A control's position counts from the interior of its container, or of the form when it has none.
// Pick(1) has left 9 in Box(0), which has left 34 and a border of 1, so it begins at interior
// column 34 + 1 + 9 = 44. Cmd skips from index 0 to 5 and so leaves a gap for tests of missing
// elements. The two Box frames each hold a pair of option buttons with the first one selected, so
// the groups can be tested against each other.
inline constexpr ControlDef kFormControls[] = {
    {.name = "Caption",
     .kind = K::kLabel,
     .text = "&Name:",
     .left = 1,
     .top = 1,
     .width = 10,
     .height = 1,
     .tab = 0},
    {.name = "Entry",
     .kind = K::kTextBox,
     .text = "abc",
     .left = 12,
     .top = 0,
     .width = 20,
     .height = 3,
     .tab = 1,
     .fore = 11,
     .framed = true},
    {.name = "Small",
     .kind = K::kTextBox,
     .text = "short",
     .left = 12,
     .top = 3,
     .width = 8,
     .height = 1,
     .tab = 2,
     .framed = true},
    {.name = "Cmd",
     .kind = K::kCommandButton,
     .index = 0,
     .text = "&Go",
     .left = 2,
     .top = 10,
     .width = 12,
     .height = 3,
     .tab = 3,
     .fore = kDefaultColor,
     .default_button = true},
    {.name = "Cmd",
     .kind = K::kCommandButton,
     .index = 5,
     .text = "&Cancel",
     .left = 16,
     .top = 10,
     .width = 12,
     .height = 3,
     .tab = 4,
     .fore = kDefaultColor},
    {.name = "Off",
     .kind = K::kCommandButton,
     .text = "O&ff",
     .left = 30,
     .top = 10,
     .width = 12,
     .height = 3,
     .tab = 5,
     .fore = kDefaultColor,
     .enabled = false},
    {.name = "Box",
     .kind = K::kFrame,
     .index = 0,
     .text = "First",
     .left = 34,
     .top = 0,
     .width = 21,
     .height = 3,
     .tab = 6},
    {.name = "Pick",
     .kind = K::kOptionButton,
     .index = 0,
     .container = "Box",
     .container_index = 0,
     .text = "&Yes",
     .left = 0,
     .top = 0,
     .width = 8,
     .height = 1,
     .tab = 7,
     .selected = true},
    {.name = "Pick",
     .kind = K::kOptionButton,
     .index = 1,
     .container = "Box",
     .container_index = 0,
     .text = "No",
     .left = 9,
     .top = 0,
     .width = 7,
     .height = 1,
     .tab = 8,
     .tab_stop = false},
    {.name = "Box",
     .kind = K::kFrame,
     .index = 1,
     .text = "Second",
     .left = 34,
     .top = 3,
     .width = 21,
     .height = 3,
     .tab = 9},
    {.name = "Pick2",
     .kind = K::kOptionButton,
     .index = 0,
     .container = "Box",
     .container_index = 1,
     .text = "On",
     .left = 0,
     .top = 0,
     .width = 8,
     .height = 1,
     .tab = 10,
     .selected = true},
    {.name = "Pick2",
     .kind = K::kOptionButton,
     .index = 1,
     .container = "Box",
     .container_index = 1,
     .text = "Off",
     .left = 9,
     .top = 0,
     .width = 7,
     .height = 1,
     .tab = 11,
     .tab_stop = false},
    {.name = "Items",
     .kind = K::kListBox,
     .left = 2,
     .top = 4,
     .width = 20,
     .height = 5,
     .tab = 12},
};
inline constexpr WindowDef kForm{.name = "Form",
                                 .caption = "Test Form",
                                 .left = kFormLeft,
                                 .top = kFormTop,
                                 .width = 60,
                                 .height = 16,
                                 .controls = kFormControls};

// A second window whose one label keeps its design caption until changed.
inline constexpr ControlDef kPopControls[] = {
    {.name = "Line",
     .kind = K::kLabel,
     .text = "design text",
     .left = 1,
     .top = 1,
     .width = 20,
     .height = 1,
     .fore = 14},
    {.name = "Done",
     .kind = K::kCommandButton,
     .text = "&Done",
     .left = 1,
     .top = 3,
     .width = 10,
     .height = 3,
     .fore = kDefaultColor},
};
// Pop overlaps Form: Form covers columns 5 to 64 and rows 2 to 17, Pop columns 40 to 69 and rows
// 12 to 20, so they share columns 40 to 64 and rows 12 to 17.
inline constexpr WindowDef kPop{.name = "Pop",
                                .caption = "Pop Up",
                                .left = 40,
                                .top = 12,
                                .width = 30,
                                .height = 9,
                                .controls = kPopControls};

// Screen cell of a cell inside Form's interior.
inline int form_col(int x) {
  // The 1 steps over the window's border: interior column 0 is screen column 6.
  return kFormLeft + 1 + x;
}
inline int form_row(int y) {
  // Likewise interior row 0 is screen row 3.
  return kFormTop + 1 + y;
}

// The handlers capture this and use the members when they fire, so the fixture must outlive any
// run of the loop.
class UiTest : public ::testing::Test {
 protected:
  // Defines Form and Pop; `form_load` runs as Form's load after it is logged.
  void define(std::function<void()> form_load = {}, std::function<void()> pop_load = {}) {
    // The hooks are kept in members because the load handlers call them later, when the window
    // loads, and not during define().
    form_load_ = std::move(form_load);
    pop_load_ = std::move(pop_load);
    // An empty control name ties the handler to the window itself. One CMD handler serves both Cmd
    // buttons and logs the index, so a click on Cancel gives "click 5". "CMD" and "items" differ
    // in case from the definitions, so these entries also rely on names matching without regard to
    // case.
    ui.define(
        kForm,
        {
            {"", EventKind::kLoad, [this](const EventArgs&) { loaded("Form", form_load_); }},
            {"CMD", EventKind::kClick,
             [this](const EventArgs& a) { log.push_back("click " + std::to_string(a.index)); }},
            {"items", EventKind::kDoubleClick,
             [this](const EventArgs&) { log.push_back("double"); }},
            {"Items", EventKind::kKeyPress, [this](const EventArgs& a) { key_press(a.key); }},
        });
    // A click on Done hides Pop without a log entry, so tests see it by the window and not by the
    // log.
    ui.define(
        kPop,
        {
            {"", EventKind::kLoad, [this](const EventArgs&) { loaded("Pop", pop_load_); }},
            {"Done", EventKind::kClick, [this](const EventArgs&) { ui.window("Pop").hide(); }},
        });
  }

  // The window is looked up by name on each call, which throws until define() has run.
  WindowRef form() { return ui.window("Form"); }
  WindowRef pop() { return ui.window("Pop"); }

  ScriptedBackend backend;
  // Built on `backend`, so it must stay declared after it.
  Ui ui{backend};
  std::vector<std::string> log;
  // Runs when Items gets a key press, after it is logged.
  std::function<void(int)> on_key_press;

 private:
  void loaded(const std::string& name, const std::function<void()>& extra) {
    // Logged before the hook runs, so if Form's hook loads Pop, the log reads "load Form", then
    // "load Pop".
    log.push_back("load " + name);
    // Calling an empty std::function throws, and both hooks are empty by default.
    if (extra) extra();
  }
  void key_press(int key) {
    // The selected index is logged before the hook can change it; with no line selected it is -1,
    // as in "key 13 at -1".
    log.push_back("key " + std::to_string(key) + " at " +
                  std::to_string(form().control("Items").list_index()));
    if (on_key_press) on_key_press(key);
  }
  std::function<void()> form_load_, pop_load_;
};

}  // namespace zembra::toolkit::testing
