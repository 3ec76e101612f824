#include "host/dos_path.h"
#include "shell/handlers.h"
#include "shell/path_file.h"

namespace zembra::shell {

// The start-up step, run as the File Locations window is created: About
// first, then either ask for the paths or go straight to the list.
void config_load(Session& session) {
  toolkit::Ui& ui = session.ui;
  ui.window("About").show_modal();
  session.circuitnet_in_use = false;

  if (!path_file_present()) {
    ui.message_box("CFG files not found, please enter information.", toolkit::MessageBoxKind::kOk);
    return;
  }
  PathLines lines = read_path_file();
  toolkit::WindowRef config = ui.window("Config");
  config.control("SF_DAT").set_text(lines.spitfire);
  config.control("SF_MESS").set_text(lines.message);
  config.control("CNET").set_text(lines.circuitnet);
  session.take_over_paths(std::move(lines.spitfire), std::move(lines.message),
                          std::move(lines.circuitnet));
  ui.window("Listview").show_modal();
}

}  // namespace zembra::shell
