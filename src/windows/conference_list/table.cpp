// The conference list window.
#include "toolkit/rows.h"
#include "windows/conference_list/handlers.h"
#include "windows/conference_list/names.h"

namespace zembra::windows::conference_list {
namespace {

using namespace toolkit::rows;

// clang-format off
constexpr ControlDef kControls[] = {
    //        name         index  caption or text  left top width height tab colours
    list_box( "LISTBOX",                             1,  1, 76,  12,     0,  0, 7),
    button(   "L_Command", 0,     "&Edit",           2, 19, 12,   3,     1,     7),
    button(   "L_Command", 1,     "&Swap",          15, 19, 12,   3,     2,     7),
    button(   "L_Command", 2,     "&AlphaBetize",   28, 19, 13,   3,     3,     7),
    button(   "L_Command", 3,     "E&xit",          65, 19, 12,   3,     4,     7),
    label(    "Label1",    0,     "MOVE FROM:",      4, 13, 12,   1,     5, 14, 7),
    label(    "Label1",    1,     "MOVE TO:",        4, 16, 12,   1,     6, 10, 7),
    label(    "SWAP_ME",   0,     "SOURCE",          4, 14, 55,   1,     7, 14, 7),
    label(    "SWAP_ME",   1,     "DESTINATION",     4, 17, 55,   1,     8, 10, 7),
    label(    "Label2",    0,     "Conference",     10,  0, 12,   1,     9, 11, 7),
    label(    "Label2",    1,     "SF_NETID",       47,  0, 12,   1,    10, 11, 7),
    label(    "Label2",    2,     "CN_NETID",       63,  0,  8,   1,    11, 11, 7),
};
// clang-format on

constexpr toolkit::WindowDef kListview{.name = "Listview",
                                       .caption = "Listview",
                                       .left = 0,
                                       .top = 0,
                                       .width = 80,
                                       .height = 24,
                                       .fore = 0,
                                       .back = 7,
                                       .controls = kControls};

}  // namespace

// The handlers hold the session by reference, so it must outlive these bindings. The table spells
// its names out as literals, while the bindings here and the handlers look controls up through
// names.h: "Listview", "LISTBOX", "L_Command" and "SWAP_ME" have to stay the same in both places.
void define_window(app::Session& session) {
  using toolkit::EventArgs;
  using toolkit::EventKind;
  // The empty name binds the load event to the window itself, not to a control. The four buttons
  // share one name and one handler, told apart by the index column: a click on "&AlphaBetize"
  // arrives as index 2, which is kAlphaBetize, and runs alphabetize_command. Renumbering a row
  // therefore means changing its constant too. Double click and key press both lead to
  // swap_command, the latter only for key 13.
  session.ui.define(
      kListview,
      {
          {"", EventKind::kLoad, [&session](const EventArgs&) { listview_load(session); }},
          {kCommand, EventKind::kClick,
           [&session](const EventArgs& args) { listview_command_click(session, args.index); }},
          {kList, EventKind::kDoubleClick,
           [&session](const EventArgs&) { listbox_double_click(session); }},
          {kList, EventKind::kKeyPress,
           [&session](const EventArgs& args) { listbox_key_press(session, args.key); }},
      });
}

}  // namespace zembra::windows::conference_list
