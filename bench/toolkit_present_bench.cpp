// What presenting a frame costs: after a caption-only change (the progress
// shown during a sort) and after a full redraw; and what a change costs that
// comes within a frame's time of the last one, which waits for the next.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "host/clock.h"

#include "toolkit/ui.h"

namespace zembra::toolkit {
namespace {

// Draws nothing: it counts the presents and answers each request for input with its end, so a
// bench measures the toolkit's own work and needs no screen or keyboard.
class CountingBackend : public Backend {
 public:
  void present(const Screen& screen) override {
    ++presents;
    benchmark::DoNotOptimize(screen.cells.data());
  }
  InputEvent next_event() override { return InputEvent{.type = InputEvent::Type::kEndOfInput}; }
  void bell() override {}
  long presents = 0;
};

using K = ControlKind;
// A window like the conference list: a full list box, buttons and labels.
constexpr ControlDef kControls[] = {
    {.name = "LIST", .kind = K::kListBox, .left = 1, .top = 1, .width = 76, .height = 12},
    {.name = "Cmd",
     .kind = K::kCommandButton,
     .index = 0,
     .text = "&Edit",
     .left = 2,
     .top = 19,
     .width = 12,
     .height = 3,
     .tab = 1,
     .fore = kDefaultColor},
    {.name = "Cmd",
     .kind = K::kCommandButton,
     .index = 1,
     .text = "&Swap",
     .left = 15,
     .top = 19,
     .width = 12,
     .height = 3,
     .tab = 2,
     .fore = kDefaultColor},
    {.name = "Cmd",
     .kind = K::kCommandButton,
     .index = 2,
     .text = "&AlphaBetize",
     .left = 28,
     .top = 19,
     .width = 13,
     .height = 3,
     .tab = 3,
     .fore = kDefaultColor},
    {.name = "Cmd",
     .kind = K::kCommandButton,
     .index = 3,
     .text = "E&xit",
     .left = 65,
     .top = 19,
     .width = 12,
     .height = 3,
     .tab = 4,
     .fore = kDefaultColor},
    {.name = "Mark",
     .kind = K::kLabel,
     .index = 0,
     .text = "SOURCE",
     .left = 4,
     .top = 14,
     .width = 55,
     .height = 1,
     .fore = 14},
    {.name = "Mark",
     .kind = K::kLabel,
     .index = 1,
     .text = "DESTINATION",
     .left = 4,
     .top = 17,
     .width = 55,
     .height = 1,
     .fore = 10},
};
constexpr WindowDef kWindow{.name = "List",
                            .caption = "Zembra",
                            .left = 0,
                            .top = 0,
                            .width = 80,
                            .height = 24,
                            .controls = kControls};

struct Shown {
  // Declared before the Ui, which is built on a reference to it: members are built in this order
  // and destroyed in reverse.
  CountingBackend backend;
  Ui ui{backend};
  Shown() {
    ui.define(kWindow, {});
    WindowRef w = ui.window("List");
    for (int n = 1; n <= 300; ++n)
      w.control("LIST").add_item(" " + std::to_string(n) + "  Conference " + std::to_string(n));
    w.control("LIST").set_list_index(5);
    w.show();
  }
};

// Each reading of the clock a frame's time after the last, so that every
// change is presented; the system clock again afterwards.
struct EveryChangeDue {
  // The source holds this object's address, so the object must not be copied or moved while it is
  // in force. The readings run 1000, 2000, 3000 and so on, as the step is added before the value
  // is returned.
  EveryChangeDue() {
    host::set_monotonic_source([this] { return now += 1000; });
  }
  ~EveryChangeDue() { host::set_monotonic_source({}); }
  std::int64_t now = 0;
};

void BM_PresentAfterCaptionChange(benchmark::State& state) {
  // Made before the window and so destroyed after it: the stepped clock covers the Ui's whole
  // life.
  EveryChangeDue due;
  Shown shown;
  WindowRef w = shown.ui.window("List");
  const std::string captions[] = {"Removing Area = 12", "Removing Area = 11"};
  int i = 0;
  // The low bit of i picks 0, 1, 0, 1, so each iteration sets a caption other than the one in
  // place.
  for (auto _ : state) w.set_caption(captions[i++ & 1]);
  // A total for the run, not a rate, and it includes any presents made while the window was set
  // up.
  state.counters["presents"] = static_cast<double>(shown.backend.presents);
}
BENCHMARK(BM_PresentAfterCaptionChange);

void BM_PresentAfterLabelChange(benchmark::State& state) {
  EveryChangeDue due;
  Shown shown;
  // Looked up once, outside the loop, so the timing covers the change and not the search by name
  // and index.
  ControlRef mark = shown.ui.window("List").control("Mark", 0);
  const std::string texts[] = {" 12  General", " 13  Sysop Chat"};
  int i = 0;
  for (auto _ : state) mark.set_caption(texts[i++ & 1]);
  state.counters["presents"] = static_cast<double>(shown.backend.presents);
}
BENCHMARK(BM_PresentAfterLabelChange);

void BM_CaptionChangeWithinAFrame(benchmark::State& state) {
  std::int64_t now = 0;
  // The clock stands at 0 for the whole run, so no change ever comes a frame's time after another.
  host::set_monotonic_source([&now] { return now; });
  Shown shown;
  WindowRef w = shown.ui.window("List");
  const std::string captions[] = {"Removing Area = 12", "Removing Area = 11"};
  int i = 0;
  for (auto _ : state) w.set_caption(captions[i++ & 1]);
  state.counters["presents"] = static_cast<double>(shown.backend.presents);
  // Has to come before the function returns: the source refers to the local now.
  host::set_monotonic_source({});
}
BENCHMARK(BM_CaptionChangeWithinAFrame);

void BM_PresentAfterFullRedraw(benchmark::State& state) {
  Shown shown;
  // Runs on the system clock and changes nothing between rounds, so the cost is that of the
  // repaint alone.
  for (auto _ : state) shown.ui.repaint();
  state.counters["presents"] = static_cast<double>(shown.backend.presents);
}
BENCHMARK(BM_PresentAfterFullRedraw);

}  // namespace
}  // namespace zembra::toolkit
