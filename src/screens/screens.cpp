/*
 * Runs the four window definitions in turn; the last needs only the session's Ui.
 */
#include "screens/screens.h"

#include "screens/windows.h"

namespace zembra::screens {

void define_all(shell::Session& session) {
  define_config(session);
  define_listview(session);
  define_main(session);
  define_about(session.ui);
}

}  // namespace zembra::screens
