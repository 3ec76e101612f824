// How far an escape sequence that curses did not decode runs.
#include <gtest/gtest.h>

#include <string_view>

#include "curses/escape_tail.h"

namespace zembra::toolkit::curses_ui {
namespace {

using Step = EscapeTail::Step;

TEST(EscapeTail, ReadsKnownShapesToTheirEndAndStopsAtAnythingElse) {
  struct Case {
    std::string_view after_escape;  // fed until a step is not kMore
    Step last;
    int taken;
  };
  const Case cases[] = {
      {"[99~", Step::kDone, 4},        // an unknown VT function key
      {"[1;99Q", Step::kDone, 6},      // a modified key
      {"[<0;5;5M", Step::kDone, 8},    // an SGR mouse report
      {"[M ~~", Step::kDone, 5},       // an X10 mouse report: three raw bytes
      {"[[Z", Step::kDone, 3},         // the Linux console's form
      {"OZ", Step::kDone, 2},          // SS3
      {"O5Q", Step::kDone, 3},         // SS3 with a modifier
      {"x", Step::kNotPart, 0},        // Alt+X
      {"[\x1b", Step::kNotPart, 1},    // Alt+[, then another Esc
      {"O\r", Step::kNotPart, 1},      // Alt+O, then Enter
      {"[12\x7f", Step::kNotPart, 3},  // cut short
  };
  for (const Case& c : cases) {
    EscapeTail tail;
    Step step = Step::kMore;
    std::size_t fed = 0;
    while (step == Step::kMore && fed < c.after_escape.size())
      step = tail.feed(static_cast<unsigned char>(c.after_escape[fed++]));
    EXPECT_EQ(step, c.last) << c.after_escape;
    EXPECT_EQ(fed, c.after_escape.size()) << c.after_escape;
    EXPECT_EQ(tail.taken(), c.taken) << c.after_escape;
  }
}

}  // namespace
}  // namespace zembra::toolkit::curses_ui
