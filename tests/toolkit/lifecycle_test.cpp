// Windows coming into being, hidden, shown modally and closed.
#include "fixture.h"
#include "host/error.h"

namespace zembra::toolkit::testing {
namespace {

TEST_F(UiTest, ClosedWindowComesBackWithDesignValuesAndLoadsAgain) {
  define();
  backend.then([&] {
    // Using a control is enough to bring Pop into being, so the first "load Pop" comes from here
    // and not from show().
    pop().control("Line").set_caption("changed");
    pop().set_caption("Other title");
    pop().show();
    pop().close();
    EXPECT_FALSE(pop().in_being());
    pop().show();
    EXPECT_EQ(pop().control("Line").caption(), "design text");
    EXPECT_EQ(pop().caption(), "Pop Up");
  });
  // kScriptEnded means that the script ran out while a window was still open; closing the last
  // window would give 0.
  EXPECT_EQ(ui.run("Form"), kScriptEnded);
  // The second "load Pop" belongs to the show() after close(), which builds the window anew.
  EXPECT_EQ(log, (std::vector<std::string>{"load Form", "load Pop", "load Pop"}));
  EXPECT_TRUE(backend.last_frame().contains("design text"));
}

TEST_F(UiTest, HiddenWindowKeepsItsValuesAndDoesNotLoadAgain) {
  define();
  backend.then([&] {
    pop().show();
    pop().control("Line").set_caption("kept");
    pop().hide();
    EXPECT_TRUE(pop().in_being());
    EXPECT_FALSE(pop().visible());
    EXPECT_FALSE(backend.last_frame().contains("kept"));
    pop().show();
  });
  EXPECT_EQ(ui.run("Form"), kScriptEnded);
  // A single "load Pop" for two show() calls: hiding does not end the window's being, so the
  // second call finds it loaded.
  EXPECT_EQ(log, (std::vector<std::string>{"load Form", "load Pop"}));
  EXPECT_TRUE(backend.last_frame().contains("kept"));
}

TEST_F(UiTest, UsingAControlCreatesTheWindowWithoutDrawingIt) {
  // This runs inside Form's load handler, so Pop is created and loaded while Form is still
  // loading.
  define([&] { pop().control("Line").set_caption("filled in"); });
  backend.then([&] {
    EXPECT_TRUE(pop().in_being());
    EXPECT_FALSE(pop().visible());
    EXPECT_FALSE(backend.ever_showed("filled in"));
    // show_modal() does not return until Pop is hidden, so the look at the frame and the Alt+D
    // that ends it are steps of their own, run while this call waits.
    pop().show_modal();
  });
  backend.then([&] { EXPECT_TRUE(backend.last_frame().contains("filled in")); }).alt('d');
  EXPECT_EQ(ui.run("Form"), kScriptEnded);
  EXPECT_EQ(log, (std::vector<std::string>{"load Form", "load Pop"}));
}

TEST_F(UiTest, LoadRunsBeforeTheWindowIsFirstDrawn) {
  define([&] { form().set_caption("Loaded Title"); });
  EXPECT_EQ(ui.run("Form"), kScriptEnded);
  EXPECT_TRUE(backend.ever_showed("Loaded Title"));
  // The whole run is searched, not just the last frame, so the design title may not show even for
  // a moment before the handler's.
  EXPECT_FALSE(backend.ever_showed("Test Form"));
}

TEST_F(UiTest, ShowModalReturnsWhenTheWindowIsHidden) {
  define();
  backend.then([&] {
    pop().show_modal();
    // Logged only after show_modal() has returned, so its place in the log shows when the wait
    // ended.
    log.push_back("modal returned");
  });
  // While Pop is modal, a click on Form's Go button does nothing.
  backend.click(form_col(4), form_row(11)).alt('d');
  EXPECT_EQ(ui.run("Form"), kScriptEnded);
  EXPECT_EQ(log, (std::vector<std::string>{"load Form", "load Pop", "modal returned"}));
  // The one bell answers the click on Form, which was refused and logged no "click 0".
  EXPECT_EQ(backend.bell_count(), 1);
}

TEST_F(UiTest, ShowingAVisibleWindowModallyIsARuntimeError) {
  define();
  // run() has already shown Form, so it is visible when this step asks for it modally; the error
  // passes out through the loop to the caller of run().
  backend.then([&] { form().show_modal(); });
  try {
    ui.run("Form");
    FAIL() << "no error";
  } catch (const host::RuntimeError& e) {
    EXPECT_EQ(e.code(), host::Err::kIllegalFunctionCall);
    EXPECT_EQ(e.where(), "Form");
  }
}

TEST_F(UiTest, ClosingTheLastWindowEndsTheRunWithZero) {
  struct Case {
    const char* how;
    std::function<void(ScriptedBackend&)> close;
  };
  const Case cases[] = {
      {"Alt+Space, Enter", [](ScriptedBackend& b) { b.alt_key(Key::kSpace).key(Key::kEnter); }},
      {"Alt+Space, C", [](ScriptedBackend& b) { b.alt_key(Key::kSpace).type("c"); }},
      {"Ctrl+F4", [](ScriptedBackend& b) { b.ctrl_key(Key::kF4); }},
      {"Alt+F4", [](ScriptedBackend& b) { b.alt_key(Key::kF4); }},
      {"menu box, Close",
       [](ScriptedBackend& b) {
         // The first click opens the control menu from the box in the title row; the second hits
         // Close, two rows further down.
         b.click(kFormLeft + 2, kFormTop).click(kFormLeft + 2, kFormTop + 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ScriptedBackend b;
    // A run that closed its last window is over, so each way of closing gets a Ui of its own.
    Ui u(b);
    u.define(kForm, {});
    c.close(b);
    EXPECT_EQ(u.run("Form"), 0);
    EXPECT_FALSE(u.window("Form").in_being());
  }
}

TEST_F(UiTest, ControlMenuShowsCloseAndEscapeDismissesIt) {
  define();
  backend.alt_key(Key::kSpace)
      .then([&] { EXPECT_TRUE(backend.last_frame().contains("Close")); })
      .key(Key::kEscape)
      .then([&] {
        EXPECT_FALSE(backend.last_frame().contains("Close"));
        EXPECT_TRUE(form().visible());
      });
  EXPECT_EQ(ui.run("Form"), kScriptEnded);
}

TEST_F(UiTest, TheWaysARunEnds) {
  define();
  backend.terminate();
  // 128 plus the signal number is the shell's convention for a program ended by a signal; 15 is
  // SIGTERM.
  EXPECT_EQ(ui.run("Form"), 128 + 15);

  ScriptedBackend b;
  Ui u(b);
  // Enter presses the default button, whose handler ends the run with its own code although Form
  // is still open.
  u.define(kForm, {{"Cmd", EventKind::kClick, [&u](const EventArgs&) { u.end_program(3); }}});
  b.key(Key::kEnter);
  EXPECT_EQ(u.run("Form"), 3);
}

TEST_F(UiTest, RuntimeErrorsLeaveRunUnchanged) {
  // The error is raised while Form loads, and both its code and its place must come out of run()
  // as they went in.
  define([] { host::raise(host::Err::kFileNotFound, "somewhere"); });
  try {
    ui.run("Form");
    FAIL() << "no error";
  } catch (const host::RuntimeError& e) {
    EXPECT_EQ(e.code(), host::Err::kFileNotFound);
    EXPECT_EQ(e.where(), "somewhere");
  }
}

TEST_F(UiTest, ResizePresentsTheScreenAgain) {
  define();
  backend.then([&] { log.push_back(std::to_string(backend.present_count())); }).resize();
  backend.then([&] { log.push_back(std::to_string(backend.present_count())); });
  ui.run("Form");
  // log[0] is "load Form", so log[1] and log[2] are the counts before and after the resize, which
  // must add exactly one.
  EXPECT_EQ(std::stoi(log[2]), std::stoi(log[1]) + 1);
}

}  // namespace
}  // namespace zembra::toolkit::testing
