/*
 * Reads and writes the identifier as length byte 0 and text bytes 1 to 15.
 */
#include "board/circuitnet_entry.h"

#include "board/fields.h"

namespace zembra::board {

std::string CircuitNetEntry::circuitnet_id() const {
  return get_text(bytes, 0, kIdCapacity);
}

void CircuitNetEntry::set_circuitnet_id(std::string_view text) {
  put_text(bytes, 0, kIdCapacity, text);
}

}  // namespace zembra::board
