// The conference editor window.
#include "toolkit/rows.h"
#include "windows/conference_editor/handlers.h"
#include "windows/conference_editor/names.h"

namespace zembra::windows::conference_editor {
namespace {

using namespace toolkit::rows;

// The frames of the option pairs and of the identifier and number boxes.
constexpr ControlDef frame1(int index, std::string_view caption, int left, int top, int tab) {
  // Every frame is 21 wide and 3 high, and the table's positions depend on that. Tops of 5, 8, 11
  // and 14 stack the frames without a gap, and the last ends where the buttons begin, at 14 + 3 =
  // 17. The columns start at 4, 29 and 54, leaving 4 free cells between them, since 4 + 21 = 25. A
  // larger size here would make neighbours overlap.
  return frame("Frame1", index, caption, left, top, 21, 3, tab, 0, 7);
}

// Element 0 of a pair is the first choice, selected and a tab stop; element 1
// the second, reached by the arrow keys.
constexpr ControlDef first_choice(std::string_view name, int frame, std::string_view caption,
                                  int width, int tab) {
  // The position 0, 0 is relative to the frame, which is why one helper serves all eight pairs.
  // The frame number must be that of the frame meant to hold the pair, because selecting an option
  // deselects the others in its frame. For example, READ_ONLY with frame 1, width 8 and tab 14
  // becomes element 0 inside Frame1(1). The initial selection lasts until show_conference sets the
  // pair from a record.
  return in(selected(option(name, 0, caption, 0, 0, width, 1, tab, 0, 7)), "Frame1", frame);
}

constexpr ControlDef second_choice(std::string_view name, int frame, std::string_view caption,
                                   int tab) {
  // Starts at column 9 to clear the first choice, which is at most 8 wide and so ends at column 7.
  // It takes the same frame number as its partner; with another, the two could be selected
  // together. It still has its own tab index, one above its partner's, although Tab does not stop
  // on it.
  return in(no_tab_stop(option(name, 1, caption, 9, 0, 7, 1, tab, 0, 7)), "Frame1", frame);
}

constexpr ControlDef framed_box(int frame, int index, int tab) {
  // The frame number comes first and the box index second, and both are plain integers, so
  // swapping them would still compile. For example, framed_box(11, 3, 41) puts SF_DATA(3), the Max
  // Lines box, inside Frame1(11) with tab index 41. The text "100" is only a starting value that
  // show_conference replaces.
  return in(text_box("SF_DATA", index, "100", 0, 0, 18, 1, tab, 11, 7), "Frame1", frame);
}

// clang-format off
constexpr ControlDef kControls[] = {
    // Directly in the window.
    //                 name       index caption or text    left top width height tab colours
    text_box(          "SF_DATA", 100,  "100",               20,  1, 49,   1,     0, 11, 7),
    button(            "Command", 3,    "&Save",             50, 17, 12,   3,     1,     7),
    button(            "Command", 1,    "&Next",             18, 17, 12,   3,     2,     7),
    button(            "Command", 0,    "&Back",              4, 17, 12,   3,     3,     7),
    button(            "Command", 2,    "E&xit",             63, 17, 12,   3,     4,     7),
    label(             "Label1",  0,    "Security Level:",    4,  2, 15,   1,     5, 14, 7),
    label(             "Label1",  1,    "Description:",       7,  1, 12,   1,     6, 14, 7),
    label(             "Label1",  4,    "Area Number:",       7,  3, 12,   1,     7, 14, 7),
    text_box(          "SF_DATA", 101,  "NAME",              20,  2,  7,   1,     8,  1, 7),
    disabled(text_box( "SF_DATA", 102,  "0",                 20,  3,  7,   1,     9,  1, 7)),
    // The twelve frames, each followed by what it holds.
    //     index caption               left top tab
    frame1( 0,   "Delete Old Thread",   29,  5, 10),
    first_choice( "DEL_TRED",  0, "Yes", 8, 11),  second_choice("DEL_TRED",  0, "No", 12),
    frame1( 1,   "Read Only",           29,  8, 13),
    first_choice( "READ_ONLY", 1, "Yes", 8, 14),  second_choice("READ_ONLY", 1, "No", 15),
    frame1( 2,   "Allow Net Route",     29, 11, 16),
    first_choice( "Net_MAIL",  2, "Yes", 8, 17),  second_choice("Net_MAIL",  2, "No", 18),
    frame1( 3,   "Mark as Sent",        29, 14, 19),
    first_choice( "MARK_SENT", 3, "Yes", 8, 20),  second_choice("MARK_SENT", 3, "No", 21),
    frame1( 4,   "Message Access",      54,  5, 22),
    first_choice( "MESS_ACC",  4, ">=",  7, 23),  second_choice("MESS_ACC",  4, "=",  24),
    frame1( 5,   "Public Only",         54,  8, 25),
    first_choice( "PUBLIC",    5, "Yes", 8, 26),  second_choice("PUBLIC",    5, "No", 27),
    frame1( 6,   "User Delete",         54, 11, 28),
    first_choice( "USER_DEL",  6, "Yes", 8, 29),  second_choice("USER_DEL",  6, "No", 30),
    frame1( 7,   "Delete Unreceived",   54, 14, 31),
    first_choice( "PACK_MSG",  7, "Yes", 8, 32),  second_choice("PACK_MSG",  7, "No", 33),
    frame1( 8,   "SF NET ID",            4,  5, 34),  framed_box( 8, 0, 35),
    frame1( 9,   "CircuitNet ID",        4,  8, 36),  framed_box( 9, 1, 37),
    frame1(10,   "Days to Hold",         4, 11, 38),  framed_box(10, 2, 39),
    frame1(11,   "Max Lines",            4, 14, 40),  framed_box(11, 3, 41),
};
// clang-format on

constexpr toolkit::WindowDef kMain{.name = "Main",
                                   .caption = "SF File Areas EDITOR",
                                   .left = 0,
                                   .top = 1,
                                   .width = 80,
                                   .height = 22,
                                   .fore = 0,
                                   .back = 7,
                                   .controls = kControls};

}  // namespace

// The handler keeps a reference to the session, so the session must outlive every use of the
// window.
void define_window(app::Session& session) {
  using toolkit::EventArgs;
  using toolkit::EventKind;
  // One binding serves all four buttons, because they are elements of the Command array and
  // args.index tells which was clicked: 3 is Save, for instance. No load is bound, so the controls
  // hold their design values until show_conference fills them. The boxes and options have no
  // handlers either, and what is typed or chosen there is read only on saving.
  session.ui.define(
      kMain, {
                 {kCommand, EventKind::kClick,
                  [&session](const EventArgs& args) { main_command_click(session, args.index); }},
             });
}

}  // namespace zembra::windows::conference_editor
