// F1: a "Keys" box that tells what the keys and the mouse do in the active
// window, read from that window's own controls; it changes nothing else.
#include "fixture.h"

namespace zembra::toolkit::testing {
namespace {

TEST_F(UiTest, F1ListsTheKeysOfTheActiveWindowAndChangesNothing) {
  define();
  const std::vector<std::string> shown = {
      "Keys",
      // The access keys of usable buttons and options; the disabled O&ff
      // has none to offer.
      "Alt+G Go, Alt+C Cancel, Alt+Y Yes",
      // Enter: the focused button, the list's own handler, the default button.
      "presses the focused button; in the list, acts on the",
      "selected line; elsewhere presses Go",
      "Space             presses the focused button; selects the focused option",
      "PgUp, PgDn        move a page in the list",
      "Typing            edits the text box; Backspace, Delete erase",
      "Esc               does nothing here",
      // The last line: all of it fits.
      "move the window",
  };
  backend.type("xy").key(Key::kF1).then([&] {
    for (const std::string& text : shown) EXPECT_TRUE(backend.last_frame().contains(text)) << text;
    EXPECT_FALSE(backend.last_frame().contains("Alt+F Off"));
  });
  // F1 again inside the box opens no second one; Esc answers it.
  backend.key(Key::kF1).key(Key::kEscape).then([&] {
    EXPECT_FALSE(backend.last_frame().contains("Keys"));
    EXPECT_EQ(form().focused_control(), "Entry");
    EXPECT_EQ(form().control("Entry").text(), "xyabc");
    EXPECT_EQ(form().control("Items").list_index(), -1);
  });
  ui.run("Form");
  EXPECT_EQ(log, (std::vector<std::string>{"load Form"}));
}

TEST_F(UiTest, F1OverAQuestionListsTheQuestionsKeysAndLeavesItWaiting) {
  define();
  int answer = 0;
  backend.then([&] { answer = ui.message_box("Sure?", MessageBoxKind::kYesNo, "Ask"); });
  backend.key(Key::kF1).then([&] {
    EXPECT_TRUE(backend.last_frame().contains("Alt+Y Yes, Alt+N No"));
    EXPECT_TRUE(backend.last_frame().contains("closes the box, as No"));
  });
  backend.key(Key::kEnter).then([&] {
    EXPECT_FALSE(backend.last_frame().contains("Keys"));
    EXPECT_TRUE(backend.last_frame().contains("Sure?"));
    EXPECT_EQ(answer, 0);
  });
  backend.alt('n');
  ui.run("Form");
  EXPECT_EQ(answer, kAnswerNo);
}

}  // namespace
}  // namespace zembra::toolkit::testing
