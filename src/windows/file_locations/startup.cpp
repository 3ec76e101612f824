#include "app/windows/about/names.h"
#include "app/windows/conference_list/names.h"
#include "app/windows/file_locations/handlers.h"
#include "app/windows/file_locations/names.h"
#include "board/path_file.h"

namespace zembra::app::file_locations {

// The start-up step, run as the File Locations window is created: About
// first, then either ask for the paths or go straight to the list.
void config_load(Session& session) {
  toolkit::Ui& ui = session.ui;
  ui.window(about::kWindow).show_modal();
  session.circuitnet_in_use = false;

  if (!board::path_file_present()) {
    ui.message_box("CFG files not found, please enter information.", toolkit::MessageBoxKind::kOk);
    return;
  }
  board::PathLines lines = board::read_path_file();
  toolkit::WindowRef config = ui.window(kWindow);
  config.control(kSpitfireDir).set_text(lines.spitfire);
  config.control(kMessageDir).set_text(lines.message);
  config.control(kCircuitNetDir).set_text(lines.circuitnet);
  session.take_over_paths(std::move(lines));
  ui.window(conference_list::kWindow).show_modal();
}

}  // namespace zembra::app::file_locations
