#pragma once
// A message box taller than the screen: its lines scroll under the
// operator's keys and wheel, so that no line of a long report is ever lost.
#include <string>

#include "toolkit/input.h"
#include "toolkit/live.h"

namespace zembra::toolkit {

// The most message lines a box shows at once: with its border, the blank
// rows and the buttons the box is then as high as the screen.
inline constexpr int kMessageRows = Screen::kHeight - 7;
// A scrolling box shows one row fewer, to say where its page stands.
inline constexpr int kPageRows = kMessageRows - 1;

bool scrolls(const Window& box);
// "Lines 13-29 of 30: PgUp, PgDn, arrows scroll"
std::string page_hint(int top, int total);
// Moves the page by whole lines, keeping it inside the message, and puts
// the lines it shows into the box's line labels.
void scroll_message(Window& box, int lines);
// Up, Down, PgUp, PgDn, Home and End move the page; true when the key did.
bool message_key(Window& box, const InputEvent& event);

}  // namespace zembra::toolkit
