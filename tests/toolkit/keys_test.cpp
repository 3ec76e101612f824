// The keyboard: focus order, Enter, access keys, editing and the list.
#include "fixture.h"

namespace zembra::toolkit::testing {
namespace {

// The focus starts on Entry, which is why Entry stands last in the list: seven Tabs visit the six
// other stops and come back to it.
TEST_F(UiTest, TabFollowsTabIndexSkippingWhatCannotTakeTheFocus) {
  define();
  // Labels, frames, the disabled button and option buttons without a tab
  // stop are passed over; the order wraps at both ends.
  const std::vector<std::string> forward = {"Small",    "Cmd(0)", "Cmd(5)", "Pick(0)",
                                            "Pick2(0)", "Items",  "Entry"};
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < forward.size(); ++i)
    backend.key(Key::kTab).then([&] { seen.push_back(form().focused_control()); });
  backend.key(Key::kBackTab).then([&] { seen.push_back(form().focused_control()); });
  ui.run("Form");
  std::vector<std::string> expected = forward;
  // Back Tab from Entry wraps backwards to Items, the stop before it in the circle.
  expected.push_back("Items");
  EXPECT_EQ(seen, expected);
}

TEST_F(UiTest, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus) {
  struct Case {
    const char* where;
    std::function<void(ScriptedBackend&)> go_there;
    const char* pressed;
  };
  // Three Back Tabs from Entry pass Items and Pick2(0) to Pick(0), an option button, which leaves
  // Enter to the default button. Two Tabs reach Cmd(0) by way of Small; a third reaches Cmd(5),
  // which takes Enter for itself.
  const Case cases[] = {
      {"text box", [](ScriptedBackend&) {}, "click 0"},
      {"option button",
       [](ScriptedBackend& b) { b.key(Key::kBackTab).key(Key::kBackTab).key(Key::kBackTab); },
       "click 0"},
      {"default button", [](ScriptedBackend& b) { b.key(Key::kTab).key(Key::kTab); }, "click 0"},
      {"other button", [](ScriptedBackend& b) { b.key(Key::kTab).key(Key::kTab).key(Key::kTab); },
       "click 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // The cases share the fixture's log, so entries of an earlier case must go before the whole
    // log is compared.
    log.clear();
    ScriptedBackend b;
    Ui u(b);
    u.define(kForm, {{"Cmd", EventKind::kClick, [&](const EventArgs& a) {
                        log.push_back("click " + std::to_string(a.index));
                      }}});
    c.go_there(b);
    b.key(Key::kEnter);
    u.run("Form");
    EXPECT_EQ(log, (std::vector<std::string>{c.pressed}));
  }
}

TEST_F(UiTest, AccessKeysPressButtonsAndSelectOptions) {
  define();
  backend.alt('c').then([&] { EXPECT_EQ(form().focused_control(), "Cmd(5)"); });
  // With the focus on a button the letter alone will do.
  backend.type("g").alt('F');             // the disabled "O&ff" does not react
  // The g also moved the focus to Cmd(0), so two Tabs pass Cmd(5) and end on Pick(0).
  backend.key(Key::kTab).key(Key::kTab);  // to Pick(0)
  backend.key(Key::kRight).then([&] { EXPECT_TRUE(form().control("Pick", 1).selected()); });
  backend.type("y").then([&] {
    EXPECT_TRUE(form().control("Pick", 0).selected());
    EXPECT_EQ(form().focused_control(), "Pick(0)");
  });
  ui.run("Form");
  EXPECT_EQ(log, (std::vector<std::string>{"load Form", "click 5", "click 0"}));
}

TEST_F(UiTest, SpacePressesAButton) {
  define();
  backend.key(Key::kTab).key(Key::kTab).key(Key::kTab).type(" ");
  ui.run("Form");
  EXPECT_EQ(log.back(), "click 5");
}

TEST_F(UiTest, TypingEditsTheTextBoxInInsertMode) {
  define();
  // Entry starts as "abc": X at the front and yz at the end give "Xabcyz"; Left puts the caret
  // before z, so Backspace takes the y and leaves "Xabcz".
  backend.key(Key::kHome).type("X").key(Key::kEnd).type("yz").key(Key::kLeft).key(Key::kBackspace);
  // Delete at the front takes the X, and the blank and q go in before "abcz".
  backend.key(Key::kHome).key(Key::kDelete).type(" q");
  backend.then([&] { EXPECT_EQ(form().control("Entry").text(), " qabcz"); });
  ui.run("Form");
}

TEST_F(UiTest, ALongTextScrollsSoThatTheCaretStaysInView) {
  define();
  // Small is 8 wide with brackets: 6 characters show.
  backend.key(Key::kTab).type("123456789").then([&] {
    EXPECT_EQ(form().control("Small").text(), "short123456789");
    const std::string row = backend.last_frame().row_text(form_row(3));
    // The caret stands behind the 14th character and needs a cell of its own, so only the last
    // five characters show, with the caret in the sixth cell.
    EXPECT_NE(row.find("[56789 ]"), std::string::npos) << row;
    EXPECT_EQ(backend.last_frame().cursor_row, form_row(3));
    EXPECT_EQ(backend.last_frame().cursor_col, form_col(13 + 5));
  });
  backend.key(Key::kHome).then([&] {
    const std::string row = backend.last_frame().row_text(form_row(3));
    // With the caret at the front no cell is kept free, and all six show text.
    EXPECT_NE(row.find("[short1]"), std::string::npos) << row;
  });
  ui.run("Form");
}

TEST_F(UiTest, ListKeyPressIsRaisedBeforeTheListMoves) {
  define([&] {
    for (const char* line : {"alpha", "beta", "gamma"}) form().control("Items").add_item(line);
    form().control("Items").set_focus();
  });
  backend.key(Key::kDown).key(Key::kDown).type("b").key(Key::kEnter).key(Key::kUp);
  backend.then([&] { EXPECT_EQ(form().control("Items").text(), "alpha"); });
  ui.run("Form");
  // Arrows are no characters; Enter is 13 and presses no button here.
  EXPECT_EQ(log, (std::vector<std::string>{"load Form", "key 98 at 1", "key 13 at 1"}));
}

TEST_F(UiTest, KeysGoOnlyToTheActiveWindow) {
  define();
  backend.then([&] { pop().show(); }).key(Key::kEnter);
  ui.run("Form");
  // Had the Enter reached Form as well, its default button would have added "click 0".
  EXPECT_EQ(log, (std::vector<std::string>{"load Form", "load Pop"}));
  EXPECT_FALSE(pop().visible());  // Enter on Pop's focused Done hid it
}

}  // namespace
}  // namespace zembra::toolkit::testing
