#pragma once
// Which of a conference's five message-base files the message directory's
// index holds, looked up together.
#include <array>
#include <optional>
#include <vector>

#include "board/rename_plan.h"
#include "host/directory_index.h"

namespace zembra::board {

// Per extension (.DAT to .HST), the name a lookup of the file's name finds,
// when that is a file (host::file_exists's sense).
using MessageFiles = std::array<std::optional<host::DirectoryIndex::EntryId>, kExtensions.size()>;
// Those of conferences 1 to count, looked up many at a time.
std::vector<MessageFiles> find_message_files_of_all(host::DirectoryIndex& names, int count);

}  // namespace zembra::board
