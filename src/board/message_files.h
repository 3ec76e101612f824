#pragma once
// Which of a conference's five message-base files the message directory's
// index holds, looked up together.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "board/message_base.h"
#include "host/directory_index.h"

namespace zembra::board {

// Per extension (.DAT to .HST), the name a lookup of the file's name finds,
// when that is a file (host::file_exists's sense).
using MessageFiles = std::array<std::optional<host::DirectoryIndex::EntryId>, kExtensions.size()>;
// Those of conferences 1 to count: what a lookup of each one's names finds,
// from one pass over the names of the index.
std::vector<MessageFiles> find_message_files_of_all(host::DirectoryIndex& names, int count);

// The conference and the extension (an index into kExtensions) whose
// message_file_name the key is, exactly; nullopt for any other key.
struct MessageFileKey {
  int conference = 0;
  std::size_t extension = 0;
};
std::optional<MessageFileKey> parse_message_file_key(std::string_view key);

}  // namespace zembra::board
