#include "app/windows/define_all.h"

#include "app/windows/about/handlers.h"
#include "app/windows/conference_editor/handlers.h"
#include "app/windows/conference_list/handlers.h"
#include "app/windows/file_locations/handlers.h"

namespace zembra::app {

void define_all_windows(Session& session) {
  file_locations::define_window(session);
  conference_list::define_window(session);
  conference_editor::define_window(session);
  about::define_window(session.ui);
}

}  // namespace zembra::app
