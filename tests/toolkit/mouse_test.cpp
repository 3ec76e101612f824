// The mouse: buttons press on release, list lines select, double clicks are
// two presses on one line within half a second.
#include <cstdint>

#include "fixture.h"
#include "host/clock.h"

namespace zembra::toolkit::testing {
namespace {

// Items' lines are on screen rows 8 to 10, text from column 9.
constexpr int kItemCol = 12;
int item_row(int line) {
  return form_row(5) + line;
}

class MouseTest : public UiTest {
 protected:
  void SetUp() override {
    host::set_monotonic_source([this] { return now_ms; });
    define([&] {
      for (const char* line : {"alpha", "beta", "gamma", "delta", "epsilon"})
        form().control("Items").add_item(line);
    });
  }
  void TearDown() override { host::set_monotonic_source({}); }
  std::int64_t now_ms = 1000;
};

TEST_F(MouseTest, SingleClickOnlySelectsTheLine) {
  backend.click(kItemCol, item_row(1)).then([&] { now_ms += 600; }).click(kItemCol, item_row(1));
  backend.then([&] {
    EXPECT_EQ(form().control("Items").text(), "beta");
    EXPECT_EQ(form().focused_control(), "Items");
  });
  ui.run("Form");
  EXPECT_EQ(log, (std::vector<std::string>{"load Form"}));
}

TEST_F(MouseTest, DoubleClickOnALineRaisesTheEvent) {
  backend.double_click(kItemCol, item_row(2));
  backend.then([&] { EXPECT_EQ(form().control("Items").text(), "gamma"); });
  ui.run("Form");
  EXPECT_EQ(log, (std::vector<std::string>{"load Form", "double"}));
}

TEST_F(MouseTest, PressesOnTwoLinesAreNoDoubleClick) {
  backend.click(kItemCol, item_row(0)).click(kItemCol, item_row(1));
  ui.run("Form");
  EXPECT_EQ(log, (std::vector<std::string>{"load Form"}));
}

TEST_F(MouseTest, ButtonIsPressedOnReleaseOverIt) {
  // Cancel is at interior (16, 10), 12 by 3.
  backend.press(form_col(20), form_row(11)).release(form_col(40), form_row(11));
  backend.press(form_col(20), form_row(11)).release(form_col(21), form_row(12));
  ui.run("Form");
  EXPECT_EQ(log, (std::vector<std::string>{"load Form", "click 5"}));
}

TEST_F(MouseTest, WheelAndScrollBarScrollTheList) {
  backend.then([&] { EXPECT_FALSE(backend.last_frame().contains("delta")); });
  backend.wheel(kItemCol, item_row(0), false).then([&] {
    EXPECT_TRUE(backend.last_frame().contains("epsilon"));
    EXPECT_FALSE(backend.last_frame().contains("alpha"));
  });
  // The scroll bar stands on the list's right border; its top arrow scrolls up.
  backend.click(form_col(2 + 19), item_row(0)).then([&] {
    EXPECT_TRUE(backend.last_frame().contains("beta"));
    EXPECT_EQ(form().control("Items").list_index(), -1);
  });
  ui.run("Form");
}

TEST_F(MouseTest, ClickingATextBoxPutsTheCaretThere) {
  // Entry's text row is interior row 1, from column 13.
  backend.click(form_col(14), form_row(1)).type("Z");
  backend.then([&] { EXPECT_EQ(form().control("Entry").text(), "aZbc"); });
  ui.run("Form");
}

TEST_F(MouseTest, DraggingTheTitleMovesTheWindow) {
  backend.press(kFormLeft + 20, kFormTop).release(kFormLeft + 23, kFormTop + 4);
  backend.then([&] {
    EXPECT_TRUE(backend.last_frame().row_text(kFormTop + 4).find("Test Form") != std::string::npos);
  });
  ui.run("Form");
}

}  // namespace
}  // namespace zembra::toolkit::testing
