// The About window.
#include "toolkit/rows.h"
#include "windows/about/handlers.h"
#include "windows/about/names.h"

namespace zembra::windows::about {
namespace {

using namespace toolkit::rows;

// Text line k stands on row k + 1 of the frame and has tab index k + 2.
constexpr ControlDef text_line(int k) {
  return in(centred(label("Label1", k, "Label1", 1, k + 1, 53, 1, k + 2, 11, 3)), "Frame1");
}

// clang-format off
constexpr ControlDef kControls[] = {
    //      name        index     caption     left top width height tab colours
    button( "Command1", kNoIndex, "&OK",        24, 12, 12,   3,     0,     7),
    frame(  "Frame1",   kNoIndex, "About...",    2,  1, 57,  11,     1, 15, 3),
    text_line(0), text_line(1), text_line(2), text_line(3), text_line(4), text_line(5),
    text_line(6),
};
// clang-format on

constexpr toolkit::WindowDef kAbout{.name = "About",
                                    .caption = "About Zembra",
                                    .left = 8,
                                    .top = 3,
                                    .width = 63,
                                    .height = 17,
                                    .fore = 0,
                                    .back = 7,
                                    .controls = kControls};

}  // namespace

void define_window(toolkit::Ui& ui) {
  using toolkit::EventArgs;
  using toolkit::EventKind;
  ui.define(kAbout, {
                        {"", EventKind::kLoad, [&ui](const EventArgs&) { about_load(ui); }},
                        {kOk, EventKind::kClick, [&ui](const EventArgs&) { about_ok_click(ui); }},
                    });
}

}  // namespace zembra::windows::about
