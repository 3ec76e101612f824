#include "board/message_files.h"

#include <algorithm>
#include <string>

#include "board/message_base.h"

namespace zembra::board {

std::vector<MessageFiles> find_message_files_of_all(host::DirectoryIndex& names, int count) {
  constexpr int kAtOnce = 64;
  std::vector<MessageFiles> all(static_cast<std::size_t>(std::max(count, 0)));
  std::vector<std::string> wanted;
  std::vector<std::optional<host::DirectoryIndex::EntryId>> found;
  for (int first = 1; first <= count; first += kAtOnce) {
    const int last = std::min(count, first + kAtOnce - 1);
    wanted.clear();
    for (int n = first; n <= last; ++n) {
      for (std::string_view extension : kExtensions) {
        wanted.push_back(message_file_name(n, extension));
      }
    }
    found.resize(wanted.size());
    names.find_all(wanted, found);
    for (std::size_t k = 0; k < found.size(); ++k) {
      auto& file =
          all[static_cast<std::size_t>(first - 1) + k / kExtensions.size()][k % kExtensions.size()];
      if (found[k] && names.is_file(*found[k])) file = found[k];
    }
  }
  return all;
}

}  // namespace zembra::board
