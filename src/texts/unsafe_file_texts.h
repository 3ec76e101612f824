#pragma once
// The operator's words for a name somebody else could have put in Zembra's
// way (host::UnsafeFile), wherever it is told.
#include <string>
#include <string_view>

#include "host/unsafe_file.h"

namespace zembra::texts {

// What the name is and what Zembra does not do with it: "C:\SF\ZEMBRA.BAK
// is a link,\rand Zembra never writes through one."
std::string unsafe_file_text(const host::UnsafeFile& unsafe);

// The same in short, where which of them it is does not matter; follows the
// name, or "it".
inline constexpr std::string_view kUnsafeFileInShort = "is a link or belongs to another user";

}  // namespace zembra::texts
