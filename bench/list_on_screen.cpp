/*
 * Brings the list window up on a board and swaps two lines by selecting each and running the swap
 * command.
 */
#include "list_on_screen.h"

#include "windows/conference_list/commands.h"
#include "windows/define_all.h"

namespace zembra::bench {

ListOnScreen::ListOnScreen(toolkit::Backend& backend, const board::BoardPaths& paths)
    : ui(backend), session(ui) {
  windows::define_all_windows(session);
  // Set before show(), so the window loads its list from this board.
  session.paths = paths;
  ui.window("Listview").show();
}

toolkit::ControlRef ListOnScreen::list() {
  return ui.window("Listview").control("LISTBOX");
}

void ListOnScreen::swap(int x, int y) {
  list().set_list_index(x - 1);
  windows::conference_list::swap_command(session);
  list().set_list_index(y - 1);
  windows::conference_list::swap_command(session);
}

}  // namespace zembra::bench
