/*
 * Builds the text of a list line and reads the conference number back from it; the number leads
 * the line, so the line's text is enough to find its conference.
 */
#include <string>

#include "host/number.h"
#include "host/text.h"
#include "list/all.h"

namespace zembra::list {

namespace {

std::string padded(std::string text, std::size_t width) {
  // Text already at or over the width comes back whole, never cut.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::string build_list_line(int number, const data::ConferenceRecord& record,
                            const data::CircuitNetEntry* entry) {
  std::string line = host::format_integer(number);
  line += "  ";
  line += padded(record.description(), data::ConferenceRecord::kDescriptionCapacity);
  line += padded(record.sf_net_id(), data::ConferenceRecord::kSfNetIdCapacity);
  if (entry != nullptr) line += entry->circuitnet_id();
  return line;
}

std::int16_t number_of_line(std::string_view line) {
  return host::round_to_int16(host::parse_number(host::first_chars(line, 4)), "number_of_line");
}

}  // namespace zembra::list
