#include "board/name_index.h"

#include <algorithm>
#include <optional>

#include "host/file_facts.h"
#include "host/text.h"

namespace zembra::board {

NameIndex::NameIndex(std::string_view dos_dir) {
  std::vector<IndexedName> listed;
  std::vector<std::string> keys;
  for (const host::DirectoryEntry& entry : host::list_directory(dos_dir)) {
    std::optional<std::string> bytes = host::utf8_to_cp437(entry.name);
    if (!bytes) continue;
    const bool file = entry.regular_file && !entry.name.starts_with('.');
    keys.push_back(key(*bytes));
    listed.push_back({std::move(*bytes), file, entry.size});
  }
  // By key, and within a key in byte order: the order lookups take them in.
  std::vector<std::size_t> order(listed.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (const int by_key = host::compare_bytes(keys[a], keys[b]); by_key != 0) return by_key < 0;
    return host::compare_bytes(listed[a].name, listed[b].name) < 0;
  });
  names_.reserve(order.size());
  std::vector<std::size_t> starts;  // of each group in names_
  for (std::size_t i : order) {
    if (groups_.empty() || groups_.back().key != keys[i]) {
      groups_.push_back({std::move(keys[i]), {}});
      starts.push_back(names_.size());
    }
    names_.push_back(std::move(listed[i]));
  }
  starts.push_back(names_.size());
  // Only now that neither vector grows any more may anything point into them.
  const std::span<const IndexedName> all(names_);
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    groups_[g].entries = all.subspan(starts[g], starts[g + 1] - starts[g]);
    group_of_.emplace(groups_[g].key, g);
  }
}

std::string NameIndex::key(std::string_view name) {
  return host::upper_cp437(host::trim_trailing_blanks(name));
}

std::span<const IndexedName> NameIndex::entries(std::string_view k) const {
  const auto at = group_of_.find(k);
  return at == group_of_.end() ? std::span<const IndexedName>() : groups_[at->second].entries;
}

const IndexedName* NameIndex::file(std::string_view name) const {
  const std::string trimmed = host::trim_trailing_blanks(name);
  const std::span<const IndexedName> names = entries(host::upper_cp437(trimmed));
  if (names.empty()) return nullptr;
  // An exact match is found first, whatever it is; only without one does a
  // lookup take the first name in byte order that matches regardless of
  // case, again whatever it is.
  for (const IndexedName& n : names) {
    if (n.name == trimmed) return n.regular_file ? &n : nullptr;
  }
  return names.front().regular_file ? &names.front() : nullptr;
}

}  // namespace zembra::board
