// Message boxes: their buttons, their answers, their size.
#include "fixture.h"
#include "toolkit/message_lines.h"

namespace zembra::toolkit::testing {
namespace {

// Runs one message box inside the loop and gives back its answer.
class MessageBoxTest : public UiTest {
 protected:
  // The steps that answer queues are played while message_box() waits inside its own step, so they
  // must follow that step in the script. The code stays 0 until the box returns.
  int ask(MessageBoxKind kind, std::function<void(ScriptedBackend&)> answer,
          std::string_view message = "Question?", std::string_view title = "Title") {
    int code = 0;
    define();
    backend.then([&] { code = ui.message_box(message, kind, title); });
    answer(backend);
    backend.then([&] { log.push_back("answered"); });
    ui.run("Form");
    // The last entry shows that the script was played through to its end.
    EXPECT_EQ(log.back(), "answered");
    return code;
  }
};

TEST_F(MessageBoxTest, AnswersOfBothKinds) {
  struct Case {
    const char* how;
    MessageBoxKind kind;
    std::function<void(ScriptedBackend&)> answer;
    int code;
  };
  using M = MessageBoxKind;
  // A Yes/No box opens with the focus on Yes: Right moves it to No, and two Tabs go to No and
  // round to Yes again. Closing the box from outside its buttons counts as No, whereas an OK box
  // has only one answer to give.
  const Case cases[] = {
      {"OK: Enter", M::kOk, [](ScriptedBackend& b) { b.key(Key::kEnter); }, kAnswerOk},
      {"OK: Escape", M::kOk, [](ScriptedBackend& b) { b.key(Key::kEscape); }, kAnswerOk},
      {"OK: control menu", M::kOk,
       [](ScriptedBackend& b) { b.alt_key(Key::kSpace).key(Key::kEnter); }, kAnswerOk},
      {"Yes/No: Enter", M::kYesNo, [](ScriptedBackend& b) { b.key(Key::kEnter); }, kAnswerYes},
      {"Yes/No: Escape does nothing, then N", M::kYesNo,
       [](ScriptedBackend& b) { b.key(Key::kEscape).type("n"); }, kAnswerNo},
      {"Yes/No: control menu", M::kYesNo,
       [](ScriptedBackend& b) { b.alt_key(Key::kSpace).key(Key::kEnter); }, kAnswerNo},
      {"Yes/No: Ctrl+F4", M::kYesNo, [](ScriptedBackend& b) { b.ctrl_key(Key::kF4); }, kAnswerNo},
      {"Yes/No: Right, Enter", M::kYesNo,
       [](ScriptedBackend& b) { b.key(Key::kRight).key(Key::kEnter); }, kAnswerNo},
      {"Yes/No: Tab, Tab, Enter", M::kYesNo,
       [](ScriptedBackend& b) { b.key(Key::kTab).key(Key::kTab).key(Key::kEnter); }, kAnswerYes},
      {"Yes/No: Alt+Y", M::kYesNo, [](ScriptedBackend& b) { b.alt('y'); }, kAnswerYes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    log.clear();
    ScriptedBackend b;
    Ui u(b);
    // Form gets no handlers, so "answered" is the only entry the log can hold.
    u.define(kForm, {});
    int code = 0;
    b.then([&] { code = u.message_box("Sure?", c.kind); });
    c.answer(b);
    b.then([&] { log.push_back("answered"); });
    u.run("Form");
    EXPECT_EQ(log, (std::vector<std::string>{"answered"}));
    EXPECT_EQ(code, c.code);
  }
}

TEST_F(MessageBoxTest, EscapeLeavesAYesNoBoxOnScreen) {
  const int code = ask(MessageBoxKind::kYesNo, [&](ScriptedBackend& b) {
    // The b passed in is the fixture's own backend, so both names speak of the same frames.
    b.key(Key::kEscape).then([&] { EXPECT_TRUE(backend.last_frame().contains("Question?")); });
    b.then([&] { EXPECT_TRUE(backend.last_frame().contains("Yes")); }).key(Key::kEnter);
  });
  EXPECT_EQ(code, kAnswerYes);
  EXPECT_FALSE(backend.last_frame().contains("Question?"));
}

TEST_F(MessageBoxTest, WindowsBeneathDoNotReact) {
  const int code = ask(MessageBoxKind::kOk, [&](ScriptedBackend& b) {
    // The click falls on Form's Go button, beneath the box. Neither it nor the Enter that answers
    // the box may log a "click 0".
    b.click(form_col(4), form_row(11)).key(Key::kEnter);
  });
  EXPECT_EQ(code, kAnswerOk);
  EXPECT_EQ(log, (std::vector<std::string>{"load Form", "answered"}));
}

TEST_F(MessageBoxTest, LinesEndAtCarriageReturnLineFeedOrBoth) {
  EXPECT_EQ(message_lines("one\rtwo\nthree\r\nfour"),
            (std::vector<std::string>{"one", "two", "three", "four"}));
  // Tabs fill up to the next multiple of eight columns: b lands in column 8, and the two tabs
  // behind it lead past 16 to 24, where c stands.
  EXPECT_EQ(message_lines("a\tb\t\tc"), (std::vector<std::string>{"a       b               c"}));
  // Each carriage return ends a line and the text after the last one is a line too, even when
  // empty, so two of them make three lines.
  EXPECT_EQ(message_lines("x\r\r"), (std::vector<std::string>{"x", "", ""}));
}

TEST(MessageLines, LongLinesAreWrappedAtABlankOrElseAtTheWidth) {
  // The first line is 28 characters long; the next word would take it past 30, so the line breaks
  // at the blank, which is dropped.
  EXPECT_EQ(message_lines("conference 3's files are now SFMSG12.LMR, SFMSG12.HST", 30),
            (std::vector<std::string>{"conference 3's files are now", "SFMSG12.LMR, SFMSG12.HST"}));
  // With no blank to break at, the 31 characters are cut into three pieces of 10 and one of 1.
  EXPECT_EQ(message_lines("/srv/a-very-long-directory/name", 10),
            (std::vector<std::string>{"/srv/a-ver", "y-long-dir", "ectory/nam", "e"}));
  // A line break in the message stays, though both parts together would fit in 30.
  EXPECT_EQ(message_lines("short\rlines stay", 30),
            (std::vector<std::string>{"short", "lines stay"}));
}

TEST_F(MessageBoxTest, TheBoxGrowsWithItsLongestLineAndIsCentred) {
  const std::string longest(50, 'L');
  ask(
      MessageBoxKind::kOk,
      [&](ScriptedBackend& b) {
        b.then([&] {
          const Screen& s = backend.last_frame();
          // Three lines, each on its own row, in a box 50 + 6 wide, centred.
          int first_row = -1;
          for (int row = 0; row < Screen::kHeight; ++row)
            if (s.row_text(row).find("short") != std::string::npos) first_row = row;
          // Stops this step before -1 is used as a row. Only the lambda is left, so the Enter
          // queued below still answers the box.
          ASSERT_GE(first_row, 0);
          EXPECT_NE(s.row_text(first_row + 1).find(longest), std::string::npos);
          EXPECT_NE(s.row_text(first_row + 2).find("end"), std::string::npos);
          const int left = (Screen::kWidth - 56) / 2;
          EXPECT_EQ(s.at(left + 1, first_row + 1).ch, ' ');
          // The border takes column 0 of the box and a blank column 1, so the 50 letters fill
          // columns 2 to 51.
          EXPECT_EQ(s.at(left + 2, first_row + 1).ch, 'L');
          EXPECT_EQ(s.at(left + 51, first_row + 1).ch, 'L');
          EXPECT_EQ(s.at(left, first_row).ch, 0xB3);  // the left border
          EXPECT_EQ(s.at(left + 55, first_row).ch, 0xB3);
        });
        b.key(Key::kEnter);
      },
      "short\r" + longest + "\rend", "");
}

// "line 01" to "line NN", one a line.
std::string numbered_lines(int count) {
  std::string message;
  for (int n = 1; n <= count; ++n) {
    // The break goes between lines only; one at the end would add an empty line to the box.
    if (n > 1) message += "\r";
    message += (n < 10 ? "line 0" : "line ") + std::to_string(n);
  }
  return message;
}

// The lines a frame shows, by their numbers.
std::vector<int> lines_shown(const Screen& screen) {
  std::vector<int> shown;
  // Numbers beyond the message are tried as well, in rising order, so the result compares directly
  // with numbers(). Two digits set the limit of 99.
  for (int n = 1; n <= 99; ++n) {
    if (screen.contains((n < 10 ? "line 0" : "line ") + std::to_string(n))) shown.push_back(n);
  }
  return shown;
}

// Both ends are included, and a first above last gives an empty list.
std::vector<int> numbers(int first, int last) {
  std::vector<int> all;
  for (int n = first; n <= last; ++n) all.push_back(n);
  return all;
}

// The steps act on one box in turn, so each range starts from the one before it and the order of
// the table matters. With 30 lines and 17 to a page the top line can be no higher than 14: PgDn
// from 2 stops there, and End lands there too. The wheel moves three lines, from 1 to 4, and PgUp
// from 4 stops at 1.
TEST_F(MessageBoxTest, ABoxTallerThanTheScreenScrollsAndLosesNoLine) {
  struct Step {
    const char* how;
    std::function<void(ScriptedBackend&)> input;
    int first, last;
  };
  // The box is as high as the screen, centred; a page shows 17 of the 30
  // lines.
  const Step steps[] = {
      {"shown", [](ScriptedBackend&) {}, 1, 17},
      {"Down", [](ScriptedBackend& b) { b.key(Key::kDown); }, 2, 18},
      {"PgDn", [](ScriptedBackend& b) { b.key(Key::kPageDown); }, 14, 30},
      {"Up", [](ScriptedBackend& b) { b.key(Key::kUp); }, 13, 29},
      {"Home", [](ScriptedBackend& b) { b.key(Key::kHome); }, 1, 17},
      {"wheel", [](ScriptedBackend& b) { b.wheel(Screen::kWidth / 2, 5, false); }, 4, 20},
      {"PgUp", [](ScriptedBackend& b) { b.key(Key::kPageUp); }, 1, 17},
      {"End", [](ScriptedBackend& b) { b.key(Key::kEnd); }, 14, 30},
  };
  for (MessageBoxKind kind : {MessageBoxKind::kOk, MessageBoxKind::kYesNo}) {
    ScriptedBackend b;
    Ui u(b);
    u.define(kForm, {});
    int code = 0;
    b.then([&] { code = u.message_box(numbered_lines(30), kind); });
    for (const Step& step : steps) {
      step.input(b);
      // This runs only later, in u.run(). The captured step refers to an element of steps, which
      // is still there then; a copy made by the loop would not be.
      b.then([&] {
        SCOPED_TRACE(step.how);
        EXPECT_EQ(lines_shown(b.last_frame()), numbers(step.first, step.last));
        EXPECT_TRUE(b.last_frame().contains("Lines " + std::to_string(step.first) + "-" +
                                            std::to_string(step.last) + " of 30"));
      });
    }
    b.key(Key::kEnter);
    u.run("Form");
    // The arrows scrolled and moved no focus: Enter answers the first button.
    EXPECT_EQ(code, kind == MessageBoxKind::kOk ? kAnswerOk : kAnswerYes);
  }
}

TEST_F(MessageBoxTest, ABoxThatFitsTheScreenShowsEveryLineAndNoHint) {
  ask(
      MessageBoxKind::kOk,
      [&](ScriptedBackend& b) {
        b.then([&] {
          // 18 lines fit without scrolling, one more than a page of the scrolling box shows.
          EXPECT_EQ(lines_shown(backend.last_frame()), numbers(1, 18));
          EXPECT_FALSE(backend.last_frame().contains("Lines "));
        });
        // With every line in view PgDn has nowhere to go and must leave the box as it is.
        b.key(Key::kPageDown).then([&] {
          EXPECT_EQ(lines_shown(backend.last_frame()), numbers(1, 18));
        });
        b.key(Key::kEnter);
      },
      numbered_lines(18));
}

TEST_F(MessageBoxTest, TheTitleStandsInTheTopLine) {
  ask(
      MessageBoxKind::kYesNo,
      [&](ScriptedBackend& b) {
        b.then([&] {
          // The title is set off by a blank on either side, so the search includes both.
          EXPECT_TRUE(backend.last_frame().contains(" Are You Really Sure? "));
          EXPECT_TRUE(backend.last_frame().contains("Q&A"));  // no access key in the message
        });
        b.key(Key::kEnter);
      },
      "Swap Q&A?", "Are You Really Sure?");
}

}  // namespace
}  // namespace zembra::toolkit::testing
