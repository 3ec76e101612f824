/*
 * Opens the About window, fills its text and closes it. Showing it creates the window, which runs
 * about_load through the binding made in define_window. OK unloads it, so the next showing runs
 * the load again.
 */
#include "windows/about/handlers.h"

#include "windows/about/names.h"

namespace zembra::windows::about {
namespace {

// The author credit and the author's node addresses.
constexpr std::string_view kAuthor = "Halvard P. Quennick";
constexpr std::string_view kFidoNode = "1:3619/47";
constexpr std::string_view kCircuitNetNode = "7:112/5";

}  // namespace

void show(toolkit::Ui& ui) {
  ui.window(kWindow).show_modal();
}

void about_load(toolkit::Ui& ui) {
  toolkit::WindowRef about = ui.window(kWindow);
  about.set_caption("Zembra");
  about.control(kTextLine, 0).set_caption("This Program was written by...");
  toolkit::ControlRef author = about.control(kTextLine, 1);
  // Replaces colour 11, which the table gives to each text line, for this line only.
  author.set_fore_color(15);
  author.set_caption(kAuthor);
  about.control(kTextLine, 2).set_caption("Version 1.0 30 July 1993");
  about.control(kTextLine, 3).set_caption("FIDO " + std::string(kFidoNode));
  about.control(kTextLine, 4).set_caption("CircuitNet " + std::string(kCircuitNetNode));
  // The table gives each line the caption "Label1", which would show here if it were not blanked.
  about.control(kTextLine, 5).set_caption("");
  about.control(kTextLine, 6).set_caption("Please Read Documenation File.");
}

void about_ok_click(toolkit::Ui& ui) {
  ui.window(kWindow).close();
}

}  // namespace zembra::windows::about
