#include "board/path_file.h"
#include "windows/file_locations/handlers.h"
#include "windows/file_locations/names.h"

namespace zembra::windows::file_locations {

// The start-up step, run as the File Locations window is created: About
// first, then either ask for the paths or go straight to the list.
void config_load(app::Session& session) {
  toolkit::Ui& ui = session.ui;
  session.links.show_about();
  session.paths.circuitnet_in_use = false;

  if (!board::path_file_present(session.path_file)) {
    ui.message_box("CFG files not found, please enter information.", toolkit::MessageBoxKind::kOk);
    return;
  }
  board::PathLines lines = board::read_path_file(session.path_file);
  toolkit::WindowRef config = ui.window(kWindow);
  config.control(kSpitfireDir).set_text(lines.spitfire);
  config.control(kMessageDir).set_text(lines.message);
  config.control(kCircuitNetDir).set_text(lines.circuitnet);
  session.take_over_paths(std::move(lines));
  session.links.show_list();
}

}  // namespace zembra::windows::file_locations
