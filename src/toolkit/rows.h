/*
 * Builds the ControlDef rows that build_window later turns into live controls. The makers all go
 * through make, which sets the columns and leaves the flags at ControlDef's defaults. The
 * modifiers take a row by value and return the changed copy, so they can be nested around a maker
 * in any order. Everything is constexpr, so a table can be built at compile time.
 */
#pragma once
// Row makers for the window tables: the columns in the order the tables give
// them (name, index, caption or text, left, top, width, height, tab, colours),
// and small modifiers for the flags.
#include <string_view>

#include "toolkit/definition.h"

namespace zembra::toolkit::rows {

using toolkit::ControlDef;
using toolkit::ControlKind;
using toolkit::kNoIndex;

// The numbers have no names at the call, and a swapped pair still compiles, so keep strictly to
// this order.
constexpr ControlDef make(ControlKind kind, std::string_view name, int index, std::string_view text,
                          int left, int top, int width, int height, int tab, int fore, int back) {
  ControlDef d;
  d.name = name;
  d.kind = kind;
  d.index = index;
  d.text = text;
  d.left = left;
  d.top = top;
  d.width = width;
  d.height = height;
  d.tab = tab;
  d.fore = fore;
  d.back = back;
  return d;
}

constexpr ControlDef label(std::string_view name, int index, std::string_view caption, int left,
                           int top, int width, int height, int tab, int fore, int back) {
  return make(ControlKind::kLabel, name, index, caption, left, top, width, height, tab, fore, back);
}

// Every text box of the program is framed.
constexpr ControlDef text_box(std::string_view name, int index, std::string_view text, int left,
                              int top, int width, int height, int tab, int fore, int back) {
  ControlDef d =
      make(ControlKind::kTextBox, name, index, text, left, top, width, height, tab, fore, back);
  // The frame takes the first and last cell of the width, as a box from a height of 3 and as
  // brackets below that.
  d.framed = true;
  return d;
}

// Command buttons have only a back colour; the toolkit picks their text colour.
constexpr ControlDef button(std::string_view name, int index, std::string_view caption, int left,
                            int top, int width, int height, int tab, int back) {
  return make(ControlKind::kCommandButton, name, index, caption, left, top, width, height, tab,
              toolkit::kDefaultColor, back);
}

constexpr ControlDef frame(std::string_view name, int index, std::string_view caption, int left,
                           int top, int width, int height, int tab, int fore, int back) {
  return make(ControlKind::kFrame, name, index, caption, left, top, width, height, tab, fore, back);
}

// Without an index, a list box cannot be an element of a control array. Its items are no part of
// the row: the live list starts empty, with nothing selected.
constexpr ControlDef list_box(std::string_view name, int left, int top, int width, int height,
                              int tab, int fore, int back) {
  return make(ControlKind::kListBox, name, kNoIndex, {}, left, top, width, height, tab, fore, back);
}

// The width includes 4 cells for the mark and its blank, so a caption of 6 characters needs a
// width of 10.
constexpr ControlDef option(std::string_view name, int index, std::string_view caption, int left,
                            int top, int width, int height, int tab, int fore, int back) {
  return make(ControlKind::kOptionButton, name, index, caption, left, top, width, height, tab, fore,
              back);
}

// Left and top then count from inside that frame's border. The same window must define a frame
// with this name and index, or build_window raises an error.
constexpr ControlDef in(ControlDef d, std::string_view container, int index = kNoIndex) {
  d.container = container;
  d.container_index = index;
  return d;
}

constexpr ControlDef default_button(ControlDef d) {
  d.default_button = true;
  return d;
}

// On a frame this also makes everything inside it unusable.
constexpr ControlDef disabled(ControlDef d) {
  d.enabled = false;
  return d;
}

// Painting heeds this for labels only; buttons are centred anyway and options start from the left.
constexpr ControlDef centred(ControlDef d) {
  d.align = toolkit::Align::kCenter;
  return d;
}

// Painted as the bullet of an option button; a list box marks its line by list_index instead.
constexpr ControlDef selected(ControlDef d) {
  d.selected = true;
  return d;
}

// The control still gets its place in tab_order, which is sorted without looking at this flag.
constexpr ControlDef no_tab_stop(ControlDef d) {
  d.tab_stop = false;
  return d;
}

}  // namespace zembra::toolkit::rows
