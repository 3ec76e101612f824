/*
 * Builds the text that tells the operator which keys and mouse actions work in a given window, and
 * shows it in a message box. The window's usable controls are first summed up in a set of flags
 * and captions. From these, phrases are gathered under each key, and each key's phrases are then
 * wrapped into a two-column table. The wording repeats what the key and mouse handling does, so a
 * change there needs one here too.
 */
#include "toolkit/keys_help.h"

#include <string_view>
#include <vector>

#include "toolkit/caption.h"
#include "toolkit/engine.h"
#include "toolkit/focus.h"
#include "toolkit/message_scroll.h"

namespace zembra::toolkit {
namespace {

// Width of the left column; a key name must be shorter, or it would be cut or run into its
// description.
constexpr std::size_t kKeyColumn = 18;
// The widest line a message box shows whole.
constexpr std::size_t kLineWidth = Screen::kWidth - 6;

// What the window holds that the keys act on; only usable controls count.
struct Contents {
  bool buttons = false;
  bool options = false;
  bool text_boxes = false;
  bool list = false;
  bool list_enter = false;   // the program handles key presses in the list
  bool list_double = false;  // ... and double-clicks on its lines
  // Stays empty when no usable button is the default, and the Enter line then leaves that phrase
  // out.
  std::string default_button;
  std::vector<std::string> access_keys;  // "Alt+S Save", in tab order
};

Contents contents_of(const Window& w) {
  Contents c;
  // Goes by tab order but does not ask for a tab stop, since a control without one can still be
  // used by mouse or access key.
  for (int position : w.tab_order) {
    const Control& control = w.controls[position];
    if (!usable(w, position)) continue;
    const std::string caption = shown_caption(control.text).text;
    switch (control.kind) {
      case ControlKind::kCommandButton:
        c.buttons = true;
        if (control.default_button) c.default_button = caption;
        break;
      case ControlKind::kOptionButton:
        c.options = true;
        break;
      case ControlKind::kTextBox:
        c.text_boxes = true;
        break;
      case ControlKind::kListBox:
        c.list = true;
        // One list with a handler is enough, so a later list without one must not clear the flag.
        c.list_enter = c.list_enter || has_binding(w, position, EventKind::kKeyPress);
        c.list_double = c.list_double || has_binding(w, position, EventKind::kDoubleClick);
        break;
      default:
        break;
    }
    const bool takes_access_key =
        control.kind == ControlKind::kCommandButton || control.kind == ControlKind::kOptionButton;
    // 0 means that the caption has no access key; labels and other kinds are given 0 because
    // access_key_owner does not search them.
    if (const std::uint8_t key = takes_access_key ? access_key(control.text) : 0; key != 0)
      c.access_keys.push_back("Alt+" + std::string(1, static_cast<char>(key)) + " " + caption);
  }
  return c;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

class Lines {
 public:
  // One key and what it does, wrapped at word boundaries under its column.
  void add(std::string_view key, const std::vector<std::string>& does) {
    // A key with nothing to do gets no line, so callers can pass their phrase lists without
    // checking them.
    if (does.empty()) return;
    std::string line(key);
    line.resize(kKeyColumn, ' ');
    std::size_t start = 0;
    const std::string text = joined(does, "; ");
    while (start < text.size()) {
      std::size_t end = text.size();
      // The description has kLineWidth - 18 cells: 56 if the screen is 80 wide. The cut goes to
      // the last space at or before start + 56, and a longer run without spaces is split after 56
      // characters.
      if (end - start > kLineWidth - kKeyColumn) {
        end = text.rfind(' ', start + kLineWidth - kKeyColumn);
        if (end == std::string::npos || end <= start) end = start + kLineWidth - kKeyColumn;
      }
      line += text.substr(start, end - start);
      lines_.push_back(line);
      // Only the first line carries the key; those that follow begin with blanks to stay under the
      // description.
      line.assign(kKeyColumn, ' ');
      // The space at the cut is skipped, so a continued line does not begin with it; after a split
      // inside a word no character is dropped.
      start = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
  }
  std::string text() const { return joined(lines_, "\r"); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace

std::string keys_help_text(const Window& w) {
  const Contents c = contents_of(w);
  const bool box = w.box.has_value();
  Lines lines;
  // tab_neighbour can come back to the focused control itself, so this line appears as soon as one
  // control is reachable.
  if (tab_neighbour(w, w.focus, 1) >= 0) lines.add("Tab, Shift+Tab", {"next, previous control"});
  if (!c.access_keys.empty()) {
    std::string does = joined(c.access_keys, ", ");
    if (c.buttons) does += " (the letter alone while a button has the focus)";
    lines.add("Alt+letter", {does});
  }

  std::vector<std::string> enter, space, arrows, home_end, mouse;
  if (c.list) arrows.push_back("move in the list");
  if (c.text_boxes) arrows.push_back("Left, Right move in a text box");
  if (c.buttons) {
    enter.push_back("presses the focused button");
    space.push_back("presses the focused button");
    // In a scrolling message Up and Down move the text, which leaves only Left and Right for the
    // buttons.
    arrows.push_back(scrolls(w) ? "Left, Right move between buttons" : "move between buttons");
  }
  // Enter does nothing in a list by itself, so this is promised only when the program handles key
  // presses there.
  if (c.list_enter) enter.push_back("in the list, acts on the selected line");
  // "elsewhere" because a focused command button takes Enter ahead of the default one, and a
  // focused list does not pass it on.
  if (!c.default_button.empty()) enter.push_back("elsewhere presses " + c.default_button);
  if (c.options) {
    space.push_back("selects the focused option");
    arrows.push_back("choose the other option");
  }
  if (c.list) home_end.push_back("first, last line of the list");
  if (c.text_boxes) home_end.push_back("start, end of a text box");
  lines.add("Enter", enter);
  lines.add("Space", space);
  lines.add("Arrows", arrows);
  if (c.list) lines.add("PgUp, PgDn", {"move a page in the list"});
  // These lines come on top of the list's own, and Home and End share one line, which is why
  // home_end is added only after this.
  if (scrolls(w)) {
    lines.add("Up, Down", {"scroll the message a line"});
    lines.add("PgUp, PgDn", {"scroll the message a page"});
    home_end.push_back("first, last lines of the message");
  }
  lines.add("Home, End", home_end);
  if (c.text_boxes) lines.add("Typing", {"edits the text box; Backspace, Delete erase"});
  // False for an ordinary window too, since an empty `box` equals no kind.
  const bool ok_box = w.box == MessageBoxKind::kOk;
  lines.add("Esc", {ok_box ? "answers OK" : "does nothing here"});
  // `box` is tested first, so the two box wordings are never used for an ordinary window.
  const std::string closing = !box     ? "closes the window"
                              : ok_box ? "closes the box, as OK"
                                       : "closes the box, as No";
  lines.add("Ctrl+F4, Alt+F4",
            {closing + "; Alt+Space opens the control menu, whose Close does too"});

  std::vector<std::string> clickable;
  if (c.buttons) clickable.push_back("a button");
  if (c.list) clickable.push_back("a line");
  if (c.text_boxes) clickable.push_back("a text box");
  if (c.options) clickable.push_back("an option");
  if (!clickable.empty()) {
    // The last entry is taken off to be joined with "or": three entries give "click a button, a
    // line or an option to use it", a single one "click a line to use it".
    const std::string last = clickable.back();
    clickable.pop_back();
    mouse.push_back("click " +
                    (clickable.empty() ? last : joined(clickable, ", ") + " or " + last) +
                    " to use it");
  }
  if (c.list_double) mouse.push_back("double-click a line to act on it");
  if (c.list) mouse.push_back("the wheel scrolls the list");
  mouse.push_back("drag the title line to move the window");
  lines.add("Mouse", mouse);
  return lines.text();
}

void Ui::State::show_keys_help(const WindowPtr& window) {
  // F1 in the help box itself does nothing; otherwise each press would stack another box on top.
  if (window->keys_help) return;
  // The text is made from the window as it is now, before the box opens and becomes the active
  // window.
  message_box(keys_help_text(*window), MessageBoxKind::kOk, "Keys", true);
}

}  // namespace zembra::toolkit
