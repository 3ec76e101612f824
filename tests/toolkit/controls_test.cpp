// Addressing controls from handlers, and what each kind lets them do.
#include "fixture.h"
#include "host/clock.h"
#include "host/error.h"

namespace zembra::toolkit::testing {
namespace {

class ControlsTest : public UiTest {
 protected:
  // Runs the body inside the event loop, where handlers run.
  // `after` runs once the frame that ends the body's handler is presented.
  void in_loop(std::function<void()> body, std::function<void()> after = {}) {
    // Form and Pop are defined here, so a test using in_loop must not call define() itself:
    // defining a window twice throws. The steps are queued before run(), which returns only when
    // the script or the program ends.
    define();
    backend.then(std::move(body));
    if (after) backend.then(std::move(after));
    ui.run("Form");
  }
};

TEST_F(ControlsTest, NamesAreMatchedWithoutRegardToCase) {
  in_loop([&] {
    for (const char* name : {"Entry", "ENTRY", "entry", "eNtRy"}) {
      // Each pass writes through one spelling and reads through "Entry", so a match shows that
      // both reach the same control.
      form().control(name).set_text(name);
      EXPECT_EQ(form().control("Entry").text(), name);
    }
    EXPECT_EQ(ui.window("FORM").control("pick", 1).caption(), "No");
  });
}

TEST_F(ControlsTest, MisuseIsARuntimeErrorNamingTheControl) {
  struct Case {
    const char* what;
    std::function<void(WindowRef)> use;
    const char* where;
  };
  // Several cases rest on the fixture: Cmd has elements 0 and 5 but no 1, Off starts disabled, and
  // Items starts empty, so even index 0 is past its end. The expected place uses the spelling of
  // the definition, as "entry" is reported as Form.Entry.
  const Case cases[] = {
      {"unknown control", [](WindowRef w) { w.control("Nothing").set_caption("x"); },
       "Form.Nothing"},
      {"array without index", [](WindowRef w) { w.control("Cmd").set_caption("x"); }, "Form.Cmd"},
      {"single control with index", [](WindowRef w) { w.control("Entry", 0).text(); },
       "Form.Entry(0)"},
      {"missing element", [](WindowRef w) { w.control("Cmd", 1).caption(); }, "Form.Cmd(1)"},
      {"text of a label", [](WindowRef w) { w.control("Caption").set_text("x"); }, "Form.Caption"},
      {"caption of a text box", [](WindowRef w) { w.control("entry").caption(); }, "Form.Entry"},
      {"items of a text box", [](WindowRef w) { w.control("Entry").add_item("x"); }, "Form.Entry"},
      {"selected of a button", [](WindowRef w) { w.control("Cmd", 0).selected(); }, "Form.Cmd(0)"},
      {"fore colour of a button", [](WindowRef w) { w.control("Cmd", 5).set_fore_color(1); },
       "Form.Cmd(5)"},
      {"focus on a label", [](WindowRef w) { w.control("Caption").set_focus(); }, "Form.Caption"},
      {"focus on a disabled button", [](WindowRef w) { w.control("Off").set_focus(); }, "Form.Off"},
      {"selecting past the end", [](WindowRef w) { w.control("Items").set_list_index(0); },
       "Form.Items"},
  };
  in_loop([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      try {
        c.use(form());
        // ADD_FAILURE records the failure without leaving the test, so the remaining cases still
        // run.
        ADD_FAILURE() << "no error";
      } catch (const host::RuntimeError& e) {
        EXPECT_EQ(e.code(), host::Err::kIllegalFunctionCall);
        EXPECT_EQ(e.where(), c.where);
      }
    }
  });
}

TEST_F(ControlsTest, UnknownWindowIsARuntimeError) {
  define();
  EXPECT_THROW(ui.window("Nowhere"), host::RuntimeError);
}

TEST_F(ControlsTest, DefinitionsThatContradictThemselvesAreRefused) {
  static constexpr ControlDef kControls[] = {
      {.name = "Inner", .kind = K::kLabel, .container = "Missing"}};
  const WindowDef bad_container{.name = "Bad", .caption = "", .controls = kControls};
  // define() accepts a container that does not exist; the error comes when the window is shown. A
  // handler for an unknown control, below, is refused by define() itself.
  ui.define(bad_container, {});
  EXPECT_THROW(ui.window("Bad").show(), host::RuntimeError);
  Ui other(backend);
  EXPECT_THROW(other.define(kForm, {{"Nobody", EventKind::kClick, [](const EventArgs&) {}}}),
               host::RuntimeError);
  // Succeeds on the same Ui that has just refused Form, which shows that the refused definition
  // left no Form behind.
  other.define(kForm, {});
  EXPECT_THROW(other.define(kForm, {}), host::RuntimeError);
}

TEST_F(ControlsTest, SelectingAnOptionDeselectsOnlyItsOwnFrame) {
  in_loop([&] {
    // Pick sits in Box(0) and Pick2 in Box(1), and each starts with element 0 selected, so a
    // change that leaked into the other frame would show.
    form().control("Pick", 1).set_selected(true);
    EXPECT_FALSE(form().control("Pick", 0).selected());
    EXPECT_TRUE(form().control("Pick", 1).selected());
    EXPECT_TRUE(form().control("Pick2", 0).selected());
    EXPECT_FALSE(form().control("Pick2", 1).selected());
    form().control("Pick2", 1).set_selected(true);
    EXPECT_TRUE(form().control("Pick", 1).selected());
    EXPECT_FALSE(form().control("Pick2", 0).selected());
  });
}

TEST_F(ControlsTest, OperatorSelectsOptionsByMouseAndArrows) {
  // Input and checks are only queued until ui.run(), and each check sees the state left by the
  // input before it. Interior column 45 is screen column 51, one cell inside the button, whose
  // left edge is at 44.
  define();
  // Click "No" of the first frame: interior (34 + 1 + 9, 0 + 1).
  backend.click(form_col(45), form_row(1)).then([&] {
    EXPECT_TRUE(form().control("Pick", 1).selected());
    EXPECT_FALSE(form().control("Pick", 0).selected());
    EXPECT_TRUE(form().control("Pick2", 0).selected());
    EXPECT_EQ(form().focused_control(), "Pick(1)");
  });
  // The arrow key moves the selection and the focus together, here back from element 1 to element
  // 0.
  backend.key(Key::kLeft).then([&] {
    EXPECT_TRUE(form().control("Pick", 0).selected());
    EXPECT_EQ(form().focused_control(), "Pick(0)");
  });
  ui.run("Form");
}

TEST_F(ControlsTest, ListItemsAndSelection) {
  in_loop([&] {
    ControlRef items = form().control("Items");
    for (const char* line : {"one", "two", "three", "four"}) items.add_item(line);
    EXPECT_EQ(items.item_count(), 4);
    // Adding lines selects none: the index stays -1 and text(), which gives the selected line, is
    // empty.
    EXPECT_EQ(items.list_index(), -1);
    EXPECT_EQ(items.text(), "");
    // Indexes count from 0, so 2 is the third line.
    items.set_list_index(2);
    EXPECT_EQ(items.text(), "three");
    EXPECT_EQ(items.item(3), "four");
    items.clear_items();  // as a rebuild empties the list: no line is left selected
    EXPECT_EQ(items.item_count(), 0);
    EXPECT_EQ(items.list_index(), -1);
    EXPECT_EQ(items.text(), "");
  });
}

// A handler's changes reach the terminal at most about 60 times a second:
// the first after a quiet spell at once, later ones as their time comes, and
// the last state in the frame presented when the handler ends.
TEST_F(ControlsTest, ChangesInAHandlerArePresentedAtTheTerminalsPace) {
  std::int64_t now = 0;
  host::set_monotonic_source([&now] { return now; });
  std::size_t first = 0;
  in_loop(
      [&] {
        // A jump of a whole second makes the quiet spell, so the next caption is presented at
        // once.
        now += 1000;
        form().set_caption("Removing Area = 100");
        EXPECT_TRUE(backend.last_frame().contains("Removing Area = 100"));
        first = backend.frames().size();
        for (int n = 99; n >= 1; --n) {
          // The loop runs 99 times at 1 ms each, so the clock moves 99 ms however fast the test
          // itself runs.
          now += 1;
          form().set_caption("Removing Area = " + std::to_string(n));
        }
        // 99 ms of changes: the count is seen to move, in a handful of frames.
        const std::size_t frames = backend.frames().size() - first;
        EXPECT_GE(frames, 2u);
        // In whole numbers 99 * 60 / 1000 is 5, so at most 6 frames may appear for 99 changes.
        EXPECT_LE(frames, 99u * 60 / 1000 + 1);
        // The clock stands still from here on, so these changes have to wait for the frame at the
        // end of the handler.
        form().set_caption("Counted");
        form().control("Caption").set_caption("Label now");
        form().control("Items").add_item("new line");
        EXPECT_FALSE(backend.last_frame().contains("Counted"));
      },
      [&] {
        // This runs as the next script step, after that last frame, and looks for all three
        // changes in it.
        for (const char* text : {"Counted", "Label now", "new line"}) {
          EXPECT_TRUE(backend.last_frame().contains(text)) << text;
        }
      });
  // The source holds a reference to the local `now`, so it must be cleared before the test
  // returns.
  host::set_monotonic_source({});
}

TEST_F(ControlsTest, ForeColourIsDrawn) {
  // The colour is set in one step and read in the next, because the cell changes only when a frame
  // is presented.
  in_loop([&] { form().control("Caption").set_fore_color(13); },
          [&] {
            // "&Name:" is drawn as "Name:" from interior column 1.
            const Cell cell = backend.last_frame().at(form_col(1), form_row(1));
            // Checking the letter first shows that the cell read, screen column 7 and row 4,
            // really belongs to the label.
            EXPECT_EQ(cell.ch, 'N');
            EXPECT_EQ(cell.fore, 13);
          });
}

TEST_F(ControlsTest, DisablingTheFocusedControlMovesTheFocus) {
  in_loop([&] {
    // The label has the lowest tab number but takes no focus, so Entry (tab 1) starts with it and
    // Small (tab 2) is next in line.
    EXPECT_EQ(form().focused_control(), "Entry");
    form().control("Entry").set_enabled(false);
    EXPECT_EQ(form().focused_control(), "Small");
  });
}

}  // namespace
}  // namespace zembra::toolkit::testing
