#include "board/message_files.h"

#include <algorithm>
#include <charconv>

#include "host/dos_names.h"

namespace zembra::board {

std::optional<MessageFileKey> parse_message_file_key(std::string_view key) {
  constexpr std::string_view kStem = "SFMSG";
  if (!key.starts_with(kStem)) return std::nullopt;
  const std::size_t dot = key.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto extension = std::find(kExtensions.begin(), kExtensions.end(), key.substr(dot));
  if (extension == kExtensions.end()) return std::nullopt;
  const std::string_view digits = key.substr(kStem.size(), dot - kStem.size());
  if (digits.size() < 2 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // As number_text spells it: two digits below 10, no leading zero above.
  const bool spelt_so = n < 10 ? digits.size() == 2 : digits.front() != '0';
  if (!spelt_so || n == 0) return std::nullopt;
  return MessageFileKey{n, static_cast<std::size_t>(extension - kExtensions.begin())};
}

std::vector<MessageFiles> find_message_files_of_all(host::DirectoryIndex& names, int count) {
  const std::size_t conferences = static_cast<std::size_t>(std::max(count, 0));
  // What the lookup of each name takes so far, and whether that is a file,
  // worked out while its entry is at hand: the pass goes through the
  // listing in its own order, which on most file systems is no order of the
  // conferences.
  struct Taken {
    host::DirectoryIndex::EntryId entry = 0;
    bool any = false;
    bool file = false;
  };
  std::vector<Taken> taken(conferences * kExtensions.size());
  for (const host::DirectoryIndex::EntryId entry : names.all_names()) {
    const std::string_view key = names.key_of(entry);
    const std::optional<MessageFileKey> file = parse_message_file_key(key);
    if (!file || file->conference > count) continue;
    // Each conference's name is its key as it stands: the lookup takes the
    // name spelt exactly so, else the first in byte order under the key.
    Taken& t = taken[static_cast<std::size_t>(file->conference - 1) * kExtensions.size() +
                     file->extension];
    if (!t.any ||
        host::LookupChoice::prefers(names.host_name(entry), names.host_name(t.entry), key)) {
      t = {entry, true, names.is_file(entry)};
    }
  }
  // What the lookup takes counts only when it is a file.
  std::vector<MessageFiles> all(conferences);
  for (std::size_t k = 0; k < taken.size(); ++k) {
    if (taken[k].file) all[k / kExtensions.size()][k % kExtensions.size()] = taken[k].entry;
  }
  return all;
}

}  // namespace zembra::board
