// The File Locations window.
#include "toolkit/rows.h"
#include "windows/file_locations/handlers.h"
#include "windows/file_locations/names.h"

namespace zembra::windows::file_locations {
namespace {

using namespace toolkit::rows;

// clang-format off
constexpr ControlDef kControls[] = {
    //                      name        index  caption or text            left top width height tab colours
    text_box(               "SF_DAT",   kNoIndex, "C:\\SF\\",              23,  0, 37,   3,     0, 11, 7),
    text_box(               "SF_MESS",  kNoIndex, "C:\\SF\\Message\\",     23,  3, 37,   3,     1, 11, 7),
    text_box(               "CNET",     kNoIndex, "NONE",                  23,  6, 37,   3,     2, 11, 7),
    default_button(button(  "Command1", 0,        "&Save",                 34, 10, 12,   3,     3,     7)),
    button(                 "Command1", 1,        "&Abort",                48, 10, 12,   3,     4,     7),
    label(                  "Label1",   kNoIndex, "Spitfire Message Dir:",  1,  4, 21,   1,     5, 14, 7),
    label(                  "Label2",   kNoIndex, "CircuitNet Dir:",        7,  7, 15,   1,     6, 14, 7),
    label(                  "Label3",   kNoIndex, "SpitFire Dir:",          9,  1, 13,   1,     7, 14, 7),
};
// clang-format on

constexpr toolkit::WindowDef kConfig{.name = "Config",
                                     .caption = "File Locations",
                                     .left = 10,
                                     .top = 5,
                                     .width = 63,
                                     .height = 15,
                                     .fore = 0,
                                     .back = 7,
                                     .controls = kControls};

}  // namespace

// The load handler does the start-up work: config_load shows About, then either leaves this window
// open for typing or fills the boxes from the path file and goes on to the list. The table's
// texts, such as "C:\SF\" and "NONE", are thus what the operator starts from when there is no path
// file.
void define_window(app::Session& session) {
  using toolkit::EventArgs;
  using toolkit::EventKind;
  // No event is bound to the text boxes, as their text is read only when Save is clicked. Both
  // buttons arrive at one handler with their table index, 0 for kSave and 1 for kAbort, so the
  // rows and names.h must agree. The session is captured by reference and has to outlive the
  // window.
  session.ui.define(
      kConfig,
      {
          {"", EventKind::kLoad, [&session](const EventArgs&) { config_load(session); }},
          {kCommand, EventKind::kClick,
           [&session](const EventArgs& args) { config_command_click(session, args.index); }},
      });
}

}  // namespace zembra::windows::file_locations
