/*
 * Binds the windows to one session and fills its links with callbacks, through which the File
 * Locations window reaches About and the list, and the list reaches the editor.
 */
#include "windows/define_all.h"

#include "windows/about/handlers.h"
#include "windows/conference_editor/fill.h"
#include "windows/conference_editor/handlers.h"
#include "windows/conference_list/fill.h"
#include "windows/conference_list/handlers.h"
#include "windows/file_locations/handlers.h"

namespace zembra::windows {

void define_all_windows(app::Session& session) {
  file_locations::define_window(session);
  conference_list::define_window(session);
  conference_editor::define_window(session);
  about::define_window(session.ui);
  // Must be filled before File Locations loads, since config_load calls show_about first.
  app::WindowLinks& links = session.links;
  links.show_about = [&session] { about::show(session.ui); };
  links.show_list = [&session] { conference_list::show(session); };
  links.show_list_again = [&session] { conference_list::show_again(session); };
  links.edit_conference = [&session](std::int16_t n) { conference_editor::edit(session, n); };
  // Rereads every line, not just the saved one.
  links.conference_saved = [&session] { conference_list::RebuildList(session); };
}

}  // namespace zembra::windows
