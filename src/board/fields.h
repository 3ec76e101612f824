#pragma once
// Field encodings inside a record buffer: length-prefixed text, little-endian
// 16-bit integers and flag bytes. They hold no state of their own.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zembra::board {

// The first min(L, capacity) bytes after the length byte L.
std::string get_text(std::span<const std::uint8_t> record, std::size_t offset,
                     std::size_t capacity);
// Length byte, the characters (at most capacity), blanks to the field's end.
void put_text(std::span<std::uint8_t> record, std::size_t offset, std::size_t capacity,
              std::string_view text);
std::int16_t get_int16(std::span<const std::uint8_t> record, std::size_t offset);
void put_int16(std::span<std::uint8_t> record, std::size_t offset, std::int16_t value);
// Only the byte 1 is set; put writes 1 or 0.
bool get_flag(std::span<const std::uint8_t> record, std::size_t offset);
void put_flag(std::span<std::uint8_t> record, std::size_t offset, bool set);

}  // namespace zembra::board
