/*
 * Draws a window's controls into its image, cell by cell, through a Painter that shares one Canvas
 * among its methods. paint_window redraws everything in layers: background, border, title line,
 * frames, then the other controls. paint_title redraws the top line alone, and both clear the
 * dirty mark when done. paint_menu differs in writing straight to the screen, so window images
 * copied there afterwards would cover the menu.
 */
#include "toolkit/paint.h"

#include <algorithm>

#include "toolkit/canvas.h"
#include "toolkit/caption.h"
#include "toolkit/focus.h"
#include "toolkit/geometry.h"

namespace zembra::toolkit {
namespace {

// Colours the toolkit chooses itself.
constexpr int kTitleFore = 15, kTitleBack = 1;  // the active window's title line
constexpr int kFocusFore = 15, kFocusBack = 1;  // focused caption, selected line
constexpr int kIdleSelectFore = 15, kIdleSelectBack = 8;
constexpr int kButtonText = 0, kAccessText = 4, kFocusAccess = 14;
constexpr int kDisabledText = 8;
constexpr std::uint8_t kMenuGlyph = 0xF0, kMinimizeGlyph = 0x1F, kMaximizeGlyph = 0x1E;
constexpr std::uint8_t kBullet = 0x07, kUpArrow = 0x18, kDownArrow = 0x19;
constexpr std::uint8_t kTrack = 0xB0, kThumb = 0xDB;

// Methods whose look depends on focus or on the state of the holding frames take a position; label
// and frame take just the control, so they look the same when disabled.
struct Painter {
  Window& w;
  bool active;
  Canvas canvas;

  bool focused(int position) const { return active && w.focus == position; }

  // A caption with its access key in another colour, centred or from the left.
  void caption(int col, int row, int width, const Control& c, int fore, int back, int key_fore,
               bool centre) {
    caption_text(col, row, width, c.text, c.mnemonic, fore, back, key_fore, centre);
  }

  void caption_text(int col, int row, int width, const std::string& text, bool mnemonic, int fore,
                    int back, int key_fore, bool centre) {
    const ShownCaption shown = mnemonic ? shown_caption(text) : ShownCaption{text, -1};
    // Text longer than the width is cut at the right, and an access key that falls in the cut part
    // is not drawn.
    const int n = std::min(static_cast<int>(shown.text.size()), width);
    // A two-character caption in a width of 8 starts 3 cells in.
    const int start = centre ? col + (width - n) / 2 : col;
    canvas.text(start, row, shown.text, fore, back, n);
    if (shown.access_pos >= 0 && shown.access_pos < n)
      canvas.put(start + shown.access_pos, row,
                 static_cast<std::uint8_t>(shown.text[shown.access_pos]), key_fore, back);
  }

  // The access key gets the label's own colour, so it does not stand out here.
  void label(const Control& c) {
    canvas.fill(area_of(c), ' ', c.fore, c.back);
    caption(c.x, c.y, c.width, c, c.fore, c.back, c.fore, c.align == Align::kCenter);
  }

  void frame(const Control& c) {
    canvas.fill(area_of(c), ' ', c.fore, c.back);
    canvas.box(area_of(c), kSingleBox, c.fore, c.back);
    if (c.text.empty()) return;
    // The blanks set the caption off from the border line it is drawn over, and the width less 2
    // keeps the frame's corners whole.
    caption_text(c.x + 1, c.y, c.width - 2, " " + c.text + " ", c.mnemonic, c.fore, c.back, c.fore,
                 false);
  }

  void button(int position) {
    const Control& c = w.controls[position];
    const int text_fore = usable(w, position) ? kButtonText : kDisabledText;
    const bool is_focused = focused(position);
    // Enter's target is marked apart from the focus, and only in the active window.
    const bool is_target = active && enter_target(w) == position;
    canvas.fill(area_of(c), ' ', text_fore, c.back);
    int row = c.y;
    int inner_left = c.x + 1;
    int inner_width = c.width - 2;
    // A height of 3 puts the caption on the middle row, between the border lines. A lower button
    // has no room for a box, so its two end cells carry the marks and the caption stays on the
    // first row.
    if (c.height >= 3) {
      canvas.box(area_of(c), is_target ? kDoubleBox : kSingleBox, text_fore, c.back);
      row = c.y + c.height / 2;
    } else {
      canvas.put(c.x, row, is_target ? 0x10 : '[', text_fore, c.back);
      canvas.put(c.x + c.width - 1, row, is_target ? 0x11 : ']', text_fore, c.back);
    }
    const int fore = is_focused ? kFocusFore : text_fore;
    const int back = is_focused ? kFocusBack : c.back;
    if (is_focused) canvas.fill(Rect{inner_left, row, inner_width, 1}, ' ', fore, back);
    // Disabled is tested first, so the access key of a disabled button never looks live.
    const int key_fore = !usable(w, position) ? kDisabledText
                         : is_focused         ? kFocusAccess
                                              : kAccessText;
    caption(inner_left, row, inner_width, c, fore, back, key_fore, true);
  }

  void option(int position) {
    const Control& c = w.controls[position];
    const int fore = usable(w, position) ? c.fore : kDisabledText;
    canvas.fill(area_of(c), ' ', fore, c.back);
    canvas.put(c.x, c.y, '(', fore, c.back);
    canvas.put(c.x + 1, c.y, c.selected ? kBullet : ' ', fore, c.back);
    canvas.put(c.x + 2, c.y, ')', fore, c.back);
    const bool is_focused = focused(position);
    const int text_fore = is_focused ? kFocusFore : fore;
    const int text_back = is_focused ? kFocusBack : c.back;
    // The caption starts at cell 4, leaving a blank after the three cells of the mark. Focus
    // recolours the caption but not the mark.
    caption(c.x + 4, c.y, c.width - 4, c, text_fore, text_back,
            is_focused ? kFocusAccess : kAccessText, false);
  }

  void text_box(int position) {
    const Control& c = w.controls[position];
    const int fore = usable(w, position) ? c.fore : kDisabledText;
    canvas.fill(area_of(c), ' ', fore, c.back);
    // A box needs a row above and below the text; a lower framed text box gets brackets at its
    // ends instead.
    if (c.framed && c.height >= 3) {
      canvas.box(area_of(c), kSingleBox, fore, c.back);
    } else if (c.framed) {
      canvas.put(c.x, c.y, '[', fore, c.back);
      canvas.put(c.x + c.width - 1, c.y, ']', fore, c.back);
    }
    const Rect area = text_area(c);
    const std::string_view text(c.text);
    // substr throws if it starts beyond the end of the text, so a scroll past the end draws
    // nothing.
    if (c.scroll < static_cast<int>(text.size()))
      canvas.text(area.x, area.y, text.substr(c.scroll), fore, c.back, area.w);
  }

  void list(int position) {
    const Control& c = w.controls[position];
    const int fore = usable(w, position) ? c.fore : kDisabledText;
    canvas.fill(area_of(c), ' ', fore, c.back);
    canvas.box(area_of(c), kSingleBox, fore, c.back);
    const Rect rows = list_rows(c);
    const int count = static_cast<int>(c.items.size());
    for (int r = 0; r < rows.h; ++r) {
      const int item = c.top_item + r;
      if (item >= count) break;
      int f = fore, b = c.back;
      // The selected line stays marked when the list loses the focus, in the idle colours. The
      // fill comes before the text so that the bar spans the whole row even under a short item.
      if (item == c.list_index) {
        f = focused(position) ? kFocusFore : kIdleSelectFore;
        b = focused(position) ? kFocusBack : kIdleSelectBack;
        canvas.fill(Rect{rows.x, rows.y + r, rows.w, 1}, ' ', f, b);
      }
      canvas.text(rows.x, rows.y + r, c.items[item], f, b, rows.w);
    }
    if (!list_needs_scroll_bar(c) || rows.h < 1) return;
    const int col = list_scroll_bar_col(c);
    for (int r = 0; r < rows.h; ++r) canvas.put(col, rows.y + r, kTrack, fore, c.back);
    canvas.put(col, rows.y, kUpArrow, fore, c.back);
    canvas.put(col, rows.y + rows.h - 1, kDownArrow, fore, c.back);
    const int track = rows.h - 2;
    // With fewer than three rows the arrows leave no cell for the thumb.
    if (track < 1) return;
    const int max_top = count - rows.h;
    // Scales the top item to the track. With 21 items in 7 rows the track is 5 and max_top 14: top
    // item 7 puts the thumb at 7 * 4 / 14 = 2, and top item 14 at 4, the last cell above the down
    // arrow.
    const int thumb = max_top > 0 ? c.top_item * (track - 1) / max_top : 0;
    canvas.put(col, rows.y + 1 + thumb, kThumb, fore, c.back);
  }

  void control(int position) {
    if (!shown(w, position)) return;
    const Control& c = w.controls[position];
    // The canvas is shared, so the clip is set anew for each control; otherwise the one before
    // would limit this one.
    canvas.set_clip(container_interior(w, c.container));
    switch (c.kind) {
      case ControlKind::kLabel:
        label(c);
        break;
      case ControlKind::kFrame:
        frame(c);
        break;
      case ControlKind::kCommandButton:
        button(position);
        break;
      case ControlKind::kOptionButton:
        option(position);
        break;
      case ControlKind::kTextBox:
        text_box(position);
        break;
      case ControlKind::kListBox:
        list(position);
        break;
    }
  }

  void title() {
    canvas.set_clip(Rect{0, 0, w.width, 1});
    const int fore = active ? kTitleFore : w.fore;
    const int back = active ? kTitleBack : w.back;
    canvas.fill(Rect{0, 0, w.width, 1}, kSingleBox.horizontal, fore, back);
    canvas.put(0, 0, kSingleBox.top_left, fore, back);
    canvas.put(w.width - 1, 0, kSingleBox.top_right, fore, back);
    canvas.text(kMenuBoxLeft, 0, "[ ]", fore, back);
    // Overwrites the blank between the brackets just drawn.
    canvas.put(kMenuBoxLeft + 1, 0, kMenuGlyph, fore, back);
    int right = w.width - 1;  // first column past the title's room
    // The boxes are left out unless they lie clear of the menu box; the title then has the room up
    // to the corner.
    if (const int min_left = minimize_box_left(w); min_left > kMenuBoxLeft + kMenuBoxWidth) {
      canvas.text(min_left, 0, "[ ][ ]", fore, back);
      canvas.put(min_left + 1, 0, kMinimizeGlyph, fore, back);
      canvas.put(min_left + 4, 0, kMaximizeGlyph, fore, back);
      right = min_left;
    }
    if (w.caption.empty()) return;
    const int room_left = kMenuBoxLeft + kMenuBoxWidth + 1;
    const int room = right - 1 - room_left;
    // Three cells are the least that hold one character between two blanks.
    if (room < 3) return;
    // The caption is cut to leave room for the blanks. In a room of 10, "Orders" becomes 8 cells
    // and starts 1 cell in.
    const std::string shown = " " + w.caption.substr(0, room - 2) + " ";
    canvas.text(room_left + (room - static_cast<int>(shown.size())) / 2, 0, shown, fore, back);
  }
};

}  // namespace

// The image must already hold width * height cells, as the canvas is given only a pointer to them
// and the size.
void paint_window(Window& window, bool active) {
  Painter p{window, active, Canvas(window.image.data(), window.width, window.height)};
  p.canvas.fill(Rect{0, 0, window.width, window.height}, ' ', window.fore, window.back);
  p.canvas.box(Rect{0, 0, window.width, window.height}, kSingleBox, window.fore, window.back);
  // Must follow the border, whose top line it replaces with the title's colours.
  p.title();
  // Frames first, so that what they hold is drawn over them.
  for (int i = 0; i < static_cast<int>(window.controls.size()); ++i)
    if (window.controls[i].kind == ControlKind::kFrame) p.control(i);
  // Within each pass controls are drawn in stored order, so a later one covers an earlier one
  // where they overlap. A frame inside another must therefore stand after it in the list.
  for (int i = 0; i < static_cast<int>(window.controls.size()); ++i)
    if (window.controls[i].kind != ControlKind::kFrame) p.control(i);
  window.dirty = Dirty::kNone;
  window.painted_active = active;
}

// Not for a window marked kFull: the mark is cleared although only the top line was drawn, and the
// other changes would stay unpainted.
void paint_title(Window& window, bool active) {
  Painter p{window, active, Canvas(window.image.data(), window.width, window.height)};
  p.title();
  window.dirty = Dirty::kNone;
}

void paint_menu(Screen& screen, const Window& window) {
  Canvas canvas(screen.cells.data(), Screen::kWidth, Screen::kHeight);
  const Rect r = menu_rect(window);
  canvas.fill(r, ' ', kButtonText, 7);
  canvas.box(r, kSingleBox, kButtonText, 7);
  // "Close" is the menu's one line, so it is drawn as selected without asking any state.
  canvas.fill(Rect{r.x + 1, r.y + 1, r.w - 2, 1}, ' ', kFocusFore, kFocusBack);
  canvas.text(r.x + 2, r.y + 1, "Close", kFocusFore, kFocusBack);
  canvas.put(r.x + 2, r.y + 1, 'C', kFocusAccess, kFocusBack);
}

}  // namespace zembra::toolkit
