#include "board/name_index.h"

#include <algorithm>
#include <optional>

#include "host/file_facts.h"
#include "host/text.h"

namespace zembra::board {

NameIndex::NameIndex(std::string_view dos_dir) {
  for (const host::DirectoryEntry& entry : host::list_directory(dos_dir)) {
    const std::optional<std::string> bytes = host::utf8_to_cp437(entry.name);
    if (!bytes) continue;
    const bool file = entry.regular_file && !entry.name.starts_with('.');
    by_key_[key(*bytes)].push_back({*bytes, file, entry.size});
  }
  for (auto& [k, names] : by_key_) {
    std::sort(names.begin(), names.end(), [](const IndexedName& a, const IndexedName& b) {
      return host::compare_bytes(a.name, b.name) < 0;
    });
  }
}

std::string NameIndex::key(std::string_view name) {
  return host::upper_cp437(host::trim_trailing_blanks(name));
}

const std::vector<IndexedName>* NameIndex::entries(std::string_view k) const {
  const auto at = by_key_.find(k);
  return at == by_key_.end() ? nullptr : &at->second;
}

const IndexedName* NameIndex::file(std::string_view name) const {
  const std::string trimmed = host::trim_trailing_blanks(name);
  const std::vector<IndexedName>* names = entries(host::upper_cp437(trimmed));
  if (names == nullptr) return nullptr;
  // An exact match is found first, whatever it is; only without one does a
  // lookup take the first name in byte order that matches regardless of
  // case, again whatever it is.
  for (const IndexedName& n : *names) {
    if (n.name == trimmed) return n.regular_file ? &n : nullptr;
  }
  return names->front().regular_file ? &names->front() : nullptr;
}

}  // namespace zembra::board
