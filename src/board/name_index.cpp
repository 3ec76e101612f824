#include "board/name_index.h"

#include <algorithm>
#include <optional>

#include "host/file_facts.h"
#include "host/text.h"

namespace zembra::board {

NameIndex::NameIndex(std::string_view dos_dir) {
  struct Keyed {
    std::string key;
    IndexedName name;
  };
  std::vector<Keyed> all;
  for (const host::DirectoryEntry& entry : host::list_directory(dos_dir)) {
    std::optional<std::string> bytes = host::utf8_to_cp437(entry.name);
    if (!bytes) continue;
    const bool file = entry.regular_file && !entry.name.starts_with('.');
    std::string k = key(*bytes);
    all.push_back({std::move(k), {std::move(*bytes), file, entry.size}});
  }
  // By key, and within a key in byte order: the order lookups take them in.
  std::sort(all.begin(), all.end(), [](const Keyed& a, const Keyed& b) {
    if (const int order = host::compare_bytes(a.key, b.key); order != 0) return order < 0;
    return host::compare_bytes(a.name.name, b.name.name) < 0;
  });
  for (Keyed& k : all) {
    if (by_key_.empty() || by_key_.back().first != k.key)
      by_key_.emplace_back(std::move(k.key), std::vector<IndexedName>{});
    by_key_.back().second.push_back(std::move(k.name));
  }
}

std::string NameIndex::key(std::string_view name) {
  return host::upper_cp437(host::trim_trailing_blanks(name));
}

const std::vector<IndexedName>* NameIndex::entries(std::string_view k) const {
  const auto at = std::lower_bound(by_key_.begin(), by_key_.end(), k,
                                   [](const auto& entry, std::string_view wanted) {
                                     return host::compare_bytes(entry.first, wanted) < 0;
                                   });
  return at == by_key_.end() || at->first != k ? nullptr : &at->second;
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
