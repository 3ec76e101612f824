#pragma once
// The board's file layout as the floors know it, written down from the
// file formats: a record, an entry, where a description lies, the five
// message files' extensions.
#include <cstddef>

namespace plain_floor {

inline constexpr std::size_t kRecord = 128;
inline constexpr std::size_t kEntry = 16;
inline constexpr std::size_t kDescription = 3;  // length byte, then up to 40 characters
inline constexpr std::size_t kDescriptionCapacity = 40;
inline constexpr const char* kExtensions[] = {"DAT", "PTR", "IDX", "LMR", "HST"};
inline constexpr int kHst = 4;

}  // namespace plain_floor
