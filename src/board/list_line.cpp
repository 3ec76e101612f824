/*
 * Builds a row by appending its columns left to right, each padded to its field's capacity so that
 * the next one starts level.
 */
#include "board/list_line.h"

#include "host/number.h"

namespace zembra::board {

namespace {

std::string padded(std::string text, std::size_t width) {
  // Longer text is kept whole; without this test the unsigned subtraction would wrap round to a
  // huge count.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::string build_list_line(int number, const ConferenceRecord& record,
                            const CircuitNetEntry* entry) {
  std::string line = host::format_integer(number);
  line += "  ";
  line += padded(record.description(), ConferenceRecord::kDescriptionCapacity);
  line += padded(record.sf_net_id(), ConferenceRecord::kSfNetIdCapacity);
  if (entry != nullptr) line += entry->circuitnet_id();
  return line;
}

}  // namespace zembra::board
