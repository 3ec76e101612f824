/*
 * Converts between the bytes of a record and text, integers and flags. Offsets are not checked, so
 * the caller must keep the whole field inside the span: capacity + 1 bytes for text, 2 for an
 * integer, 1 for a flag.
 */
#include "board/fields.h"

#include <algorithm>

namespace zembra::board {

std::string get_text(std::span<const std::uint8_t> record, std::size_t offset,
                     std::size_t capacity) {
  // A damaged length byte, say 200 in a field of 40, is held to 40 so the read stays inside the
  // field.
  const std::size_t length = std::min<std::size_t>(record[offset], capacity);
  const auto* first = reinterpret_cast<const char*>(record.data() + offset + 1);
  return std::string(first, length);
}

void put_text(std::span<std::uint8_t> record, std::size_t offset, std::size_t capacity,
              std::string_view text) {
  const std::size_t length = std::min(text.size(), capacity);
  // One byte holds the length, so capacity must not exceed 255.
  record[offset] = static_cast<std::uint8_t>(length);
  for (std::size_t i = 0; i < capacity; ++i) {
    record[offset + 1 + i] = i < length ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
}

std::int16_t get_int16(std::span<const std::uint8_t> record, std::size_t offset) {
  // Bytes 2C 01 give 0x012C, which is 300; FF FF give -1.
  return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

void put_int16(std::span<std::uint8_t> record, std::size_t offset, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

bool get_flag(std::span<const std::uint8_t> record, std::size_t offset) {
  return record[offset] == 1;
}

void put_flag(std::span<std::uint8_t> record, std::size_t offset, bool set) {
  record[offset] = set ? 1 : 0;
}

}  // namespace zembra::board
