// Message boxes: small modal windows built on the spot, centred, as large as
// their text, title and buttons need; one taller than the screen scrolls.
#include <algorithm>

#include "toolkit/engine.h"
#include "toolkit/focus.h"
#include "toolkit/message_lines.h"
#include "toolkit/message_scroll.h"

namespace zembra::toolkit {
namespace {

constexpr int kButtonWidth = 10, kButtonHeight = 3, kButtonGap = 2;
constexpr int kMargin = 2;  // blank columns between the border and the text
// The title line also holds the control-menu box.
constexpr int kTitleExtra = 9;

struct ButtonSpec {
  std::string_view caption;
  int code;
};

Control message_line(const std::string& text, int row, int width) {
  Control c;
  c.name = "Line";
  c.text = text;
  c.left = kMargin - 1;
  c.top = row;
  c.width = width;
  c.height = 1;
  c.mnemonic = false;  // an "&" in a message is shown as it is
  return c;
}

Control button(ButtonSpec spec, int left, int top, int tab) {
  Control c;
  c.kind = ControlKind::kCommandButton;
  c.name = "Button";
  c.index = spec.code;  // a click answers the button's code
  c.text = std::string(spec.caption);
  c.left = left;
  c.top = top;
  c.width = kButtonWidth;
  c.height = kButtonHeight;
  c.tab = tab;
  return c;
}

WindowPtr build_box(std::string_view message, MessageBoxKind kind, std::string_view title) {
  // The widest a line can be in a box as wide as the screen.
  constexpr std::size_t kTextWidth = Screen::kWidth - 2 - 2 * (kMargin - 1);
  std::vector<std::string> lines = message_lines(message, kTextWidth);
  const bool paged = static_cast<int>(lines.size()) > kMessageRows;
  std::vector<ButtonSpec> buttons;
  if (kind == MessageBoxKind::kOk) {
    buttons = {{"OK", kAnswerOk}};
  } else {
    buttons = {{"&Yes", kAnswerYes}, {"&No", kAnswerNo}};
  }
  const int count = static_cast<int>(buttons.size());
  const int row_width = count * kButtonWidth + (count - 1) * kButtonGap;
  int longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, static_cast<int>(line.size()));
  if (paged) {
    const int widest_hint = static_cast<int>(page_hint(0, static_cast<int>(lines.size())).size());
    longest = std::max(longest, widest_hint);
  }
  const int rows = paged ? kMessageRows : static_cast<int>(lines.size());

  auto w = std::make_shared<Window>();
  w->box = kind;
  w->caption = std::string(title);
  w->min_max_buttons = false;
  w->width = std::min(Screen::kWidth, std::max({longest + 2 * kMargin + 2,
                                                static_cast<int>(title.size()) + kTitleExtra,
                                                row_width + 2 * kMargin + 2}));
  w->height = rows + kButtonHeight + 4;
  w->left = (Screen::kWidth - w->width) / 2;
  w->top = (Screen::kHeight - w->height) / 2;
  const int interior = w->width - 2;
  // Each row of text is a label; a paged box fills them from its page, and
  // its last row says where the page stands.
  for (int i = 0; i < rows; ++i)
    w->controls.push_back(message_line(paged ? "" : lines[i], i + 1, interior - 2 * (kMargin - 1)));
  const int first = (interior - row_width) / 2;
  for (int k = 0; k < count; ++k)
    w->controls.push_back(button(buttons[k], first + k * (kButtonWidth + kButtonGap), rows + 2, k));
  if (paged) {
    w->message = std::move(lines);
    scroll_message(*w, 0);
  }
  place_controls(*w);
  w->image.resize(static_cast<std::size_t>(w->width) * w->height);
  ensure_focus(*w);  // "OK", or "&Yes"
  return w;
}

}  // namespace

int Ui::State::message_box(std::string_view message, MessageBoxKind kind, std::string_view title,
                           bool keys_help) {
  const WindowPtr box = build_box(message, kind, title);
  box->keys_help = keys_help;
  box->visible = true;
  box->modal = true;
  windows.push_back(box);
  modal.push_back(box);
  struct Remove {
    State& state;
    WindowPtr box;
    ~Remove() {
      std::erase(state.modal, box);
      std::erase(state.windows, box);
    }
  } remove{*this, box};
  present();
  run_until([&] { return !box->in_being; });
  return box->answer;
}

}  // namespace zembra::toolkit
