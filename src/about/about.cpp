/*
 * Writes the seven Label1 captions when the About window loads, and closes the window on OK. Both
 * handlers find the window by name in the Ui they are given, so nothing is kept here between
 * calls.
 */
#include "about/handlers.h"

namespace zembra::about {
namespace {

// The author credit and the author's node addresses.
constexpr std::string_view kAuthor = "Halvard P. Quennick";
constexpr std::string_view kFidoNode = "1:3619/47";
constexpr std::string_view kCircuitNetNode = "7:112/5";

}  // namespace

void about_load(toolkit::Ui& ui) {
  toolkit::WindowRef about = ui.window("About");
  about.set_caption("Zembra");
  about.control("Label1", 0).set_caption("This Program was written by...");
  toolkit::ControlRef author = about.control("Label1", 1);
  author.set_fore_color(15);
  author.set_caption(kAuthor);
  about.control("Label1", 2).set_caption("Version 1.0 30 July 1993");
  // A string_view cannot be added to a literal, so it becomes a string first.
  about.control("Label1", 3).set_caption("FIDO " + std::string(kFidoNode));
  about.control("Label1", 4).set_caption("CircuitNet " + std::string(kCircuitNetNode));
  about.control("Label1", 5).set_caption("");
  about.control("Label1", 6).set_caption("Please Read Documenation File.");
}

void about_ok_click(toolkit::Ui& ui) {
  ui.window("About").close();
}

}  // namespace zembra::about
