// Any 128-byte conference record and 16-byte CircuitNet entry: the fields
// decode by their length bytes and never beyond their capacity, storing a
// text touches only its own field, and the list line built from them has its
// fixed widths.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "board/circuitnet_entry.h"
#include "board/conference_record.h"
#include "board/list_line.h"
#include "fuzz/check.h"
#include "host/error.h"
#include "host/number.h"

namespace {

using zembra::board::CircuitNetEntry;
using zembra::board::ConferenceRecord;
using zembra::fuzz::check;

// The value of a length-prefixed text straight from the bytes.
std::string stored_text(const std::uint8_t* field, std::size_t capacity) {
  // A length byte past the capacity counts as the capacity: 200 in a field of 15 gives 15
  // characters, so no byte beyond the field is read.
  const std::size_t length = std::min<std::size_t>(field[0], capacity);
  return std::string(reinterpret_cast<const char*>(field + 1), length);
}

// Low byte first, whatever the machine's own order: 34 12 in hex gives 0x1234, and FF FF gives -1.
std::int16_t stored_int16(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

void check_decoding(const ConferenceRecord& record, const CircuitNetEntry& entry) {
  const std::uint8_t* b = record.bytes.data();
  check(record.description() == stored_text(b + ConferenceRecord::kDescription, 40), "description");
  check(record.sf_net_id() == stored_text(b + ConferenceRecord::kSfNetId, 15), "sf_net_id");
  check(entry.circuitnet_id() == stored_text(entry.bytes.data(), 15), "circuitnet_id");
  check(record.security_level() == stored_int16(b + ConferenceRecord::kSecurityLevel),
        "security_level");
  check(record.days_to_hold() == stored_int16(b + ConferenceRecord::kDaysToHold), "days_to_hold");
  check(record.max_lines() == stored_int16(b + ConferenceRecord::kMaxLines), "max_lines");
  const struct {
    bool value;
    std::size_t offset;
  } flags[] = {{record.message_access(), ConferenceRecord::kMessageAccess},
               {record.public_only(), ConferenceRecord::kPublicOnly},
               {record.user_delete(), ConferenceRecord::kUserDelete},
               {record.delete_unreceived(), ConferenceRecord::kDeleteUnreceived},
               {record.delete_old_thread(), ConferenceRecord::kDeleteOldThread},
               {record.read_only(), ConferenceRecord::kReadOnly},
               {record.allow_net_route(), ConferenceRecord::kAllowNetRoute},
               {record.mark_as_sent(), ConferenceRecord::kMarkAsSent}};
  // Only the byte 1 means true; 2 or 255 has to read as false, just as 0 does.
  for (const auto& flag : flags) check(flag.value == (b[flag.offset] == 1), "flag byte");
}

// Storing a text changes only its field: length byte, at most `capacity`
// characters, blanks after them.
void check_stored_field(const ConferenceRecord& before, const ConferenceRecord& after,
                        std::size_t offset, std::size_t capacity, std::string_view text) {
  const std::size_t length = std::min(text.size(), capacity);
  for (std::size_t i = 0; i < ConferenceRecord::kSize; ++i) {
    // The field takes capacity + 1 bytes, from the length byte at offset through offset +
    // capacity, so both ends are left out of this comparison.
    if (i < offset || i > offset + capacity) {
      check(after.bytes[i] == before.bytes[i], "storing a text changed another field");
    }
  }
  check(after.bytes[offset] == length, "length byte of a stored text");
  check(std::memcmp(after.bytes.data() + offset + 1, text.data(), length) == 0, "stored text");
  // Storing ABC in a field of 15 puts 3 at offset, the letters at offset + 1 to 3 and blanks at
  // offset + 4 to 15, so nothing of a longer old text stays.
  for (std::size_t i = offset + 1 + length; i <= offset + capacity; ++i) {
    check(after.bytes[i] == ' ', "padding of a stored text");
  }
}

void check_setters(const ConferenceRecord& record, std::string_view text) {
  ConferenceRecord changed = record;
  changed.set_description(text);
  check_stored_field(record, changed, ConferenceRecord::kDescription, 40, text);
  check(changed.description() == text.substr(0, 40), "description read back");
  // Back to the original first, or the description just stored would count as a change to another
  // field.
  changed = record;
  changed.set_sf_net_id(text);
  check_stored_field(record, changed, ConferenceRecord::kSfNetId, 15, text);
  check(changed.sf_net_id() == text.substr(0, 15), "sf_net_id read back");
  CircuitNetEntry entry;
  entry.set_circuitnet_id(text);
  check(entry.circuitnet_id() == text.substr(0, 15), "circuitnet_id read back");
  check(entry.bytes[0] == std::min<std::size_t>(text.size(), 15), "circuitnet_id length byte");
}

int digit_count(int value) {
  int digits = 1;
  // Zero has one digit, as the loop does not run for it. Negating is in range because the numbers
  // come from 16 bits: -32768 becomes 32768 and gives 5.
  for (int rest = value < 0 ? -value : value; rest >= 10; rest /= 10) ++digits;
  return digits;
}

void check_list_line(int number, const ConferenceRecord& record, const CircuitNetEntry* entry) {
  const std::string line = zembra::board::build_list_line(number, record, entry);
  const std::size_t digits = static_cast<std::size_t>(digit_count(number));
  const std::size_t id_length = entry == nullptr ? 0 : std::min<std::size_t>(entry->bytes[0], 15);
  // Sign place, digits, two blanks, 40 for the description, 15 for the net id, then the entry's id
  // unpadded. Number 12 with an id of 3 characters gives 1 + 2 + 2 + 40 + 15 + 3 = 63, with the
  // name at 5. Checked first because compare and substr below throw when their start lies past the
  // end.
  check(line.size() == 1 + digits + 2 + 40 + 15 + id_length, "list line length");
  const std::size_t name_at = 1 + digits + 2;
  check(line.compare(0, name_at, zembra::host::format_integer(number) + "  ") == 0, "number piece");
  const auto piece = [&](std::size_t at, std::size_t width, const std::string& value) {
    std::string padded = value;
    padded.resize(width, ' ');
    return line.compare(at, width, padded) == 0;
  };
  check(piece(name_at, 40, record.description()), "name piece");
  check(piece(name_at + 40, 15, record.sf_net_id()), "sf_net_id piece");
  if (entry != nullptr) check(line.substr(name_at + 55) == entry->circuitnet_id(), "CN piece");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Record, entry and a 16-bit number, in that order; missing bytes are 0.
  std::uint8_t input[ConferenceRecord::kSize + CircuitNetEntry::kSize + 2] = {};
  std::memcpy(input, data, std::min(size, sizeof input));
  ConferenceRecord record;
  std::memcpy(record.bytes.data(), input, ConferenceRecord::kSize);
  CircuitNetEntry entry;
  std::memcpy(entry.bytes.data(), input + ConferenceRecord::kSize, CircuitNetEntry::kSize);
  const int number = stored_int16(input + ConferenceRecord::kSize + CircuitNetEntry::kSize);

  // First, because the list line checks after it use the accessors as their measure.
  check_decoding(record, entry);
  // The setters get the whole input, the bytes already used for the record included, so texts run
  // from empty to longer than any of the fields.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_setters(record, text);
  // The same record goes through with an entry and without one; without one the line has to end
  // after the padded net id.
  check_list_line(number, record, &entry);
  check_list_line(number, record, nullptr);
  return 0;
}
