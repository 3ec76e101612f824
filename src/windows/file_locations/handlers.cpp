/*
 * Turns the typed directories into the paths in force and brings the list back. Save completes the
 * text in the boxes, writes it to the path file, hands it to the session and only then shows the
 * list, which opens the board on those paths. Abort skips all of that, so the earlier paths stay
 * in force.
 */
#include "windows/file_locations/handlers.h"

#include "board/path_file.h"
#include "windows/file_locations/names.h"

namespace zembra::windows::file_locations {
namespace {

bool ends_in_separator(std::string_view text) {
  // A slash counts as well: on this host "/srv/bbs/" is as finished a
  // directory prefix as "C:\SF\".
  return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

// "C:\SF" becomes "C:\SF\" in the box itself, while "/srv/bbs/" stays as it is.
void finish_directory(toolkit::ControlRef box) {
  const std::string text = box.text();
  if (!ends_in_separator(text)) box.set_text(text + "\\");
}

void save(app::Session& session) {
  toolkit::WindowRef config = session.ui.window(kWindow);
  finish_directory(config.control(kSpitfireDir));
  finish_directory(config.control(kMessageDir));
  toolkit::ControlRef cnet = config.control(kCircuitNetDir);
  // "NONE" is a word, not a directory, and gets no backslash.
  if (!cnet.text().starts_with("NO")) finish_directory(cnet);

  board::PathLines lines{config.control(kSpitfireDir).text(), config.control(kMessageDir).text(),
                         cnet.text()};
  board::write_path_file(lines, session.path_file);
  // Comes after the write because it gives the lines away.
  session.take_over_paths(std::move(lines));
  session.ui.message_box("Configuration has been saved.", toolkit::MessageBoxKind::kOk);
  session.links.show_list_again();
}

void abort(app::Session& session) {
  session.ui.message_box("Configuration not saved.", toolkit::MessageBoxKind::kOk);
  session.links.show_list_again();
}

}  // namespace

void config_command_click(app::Session& session, int index) {
  if (index == kSave) save(session);
  if (index == kAbort) abort(session);
}

}  // namespace zembra::windows::file_locations
