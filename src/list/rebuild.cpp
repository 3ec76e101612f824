/*
 * Refills the list box from the conference file, one line per conference in number order, so
 * callers run it after records have moved.
 */
#include <string>

#include "host/number.h"
#include "list/all.h"

namespace zembra::list {

void RebuildList(shell::Session& session) {
  toolkit::WindowRef window = session.ui.window("Listview");
  toolkit::ControlRef box = window.control("LISTBOX");

  // Removing row 0 each time works for a list of any length, including empty.
  for (int n = box.item_count(); n >= 1; --n) {
    box.remove_item(0);
    window.set_caption("Removing Area =" + host::format_integer(n));
  }
  for (int n = 1; n <= session.conference_count; ++n) {
    const data::ConferenceRecord record = session.conference_file->read(n);
    // Without CircuitNet its table is not read, and the line builder gets a null entry.
    if (session.circuitnet_in_use) {
      const data::CircuitNetEntry entry = session.circuitnet_table->read(n);
      box.add_item(build_list_line(n, record, &entry));
    } else {
      box.add_item(build_list_line(n, record, nullptr));
    }
  }
  window.set_caption("Zembra.");
}

}  // namespace zembra::list
