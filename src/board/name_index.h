#pragma once
// One listing of a directory, indexed by the key every lookup of a DOS name
// uses (upper case, trailing blanks dropped), for the reports that look up
// thousands of names there: a check of the board, the record of the board
// an undo compares with, the message files of `list --json`.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zembra::board {

struct IndexedName {
  std::string name;           // as a CP437 text
  bool regular_file = false;  // and no dot-file: what "exists" means
  std::int64_t size = -1;     // regular files only
};

class NameIndex {
 public:
  // The directory a directory text names (a plain prefix). Names that are no
  // CP437 text are never found by a lookup and are left out.
  explicit NameIndex(std::string_view dos_dir);
  // The groups point into the index's own storage.
  NameIndex(const NameIndex&) = delete;
  NameIndex& operator=(const NameIndex&) = delete;

  static std::string key(std::string_view name);
  // Every entry under the key, in byte order; empty when there is none.
  std::span<const IndexedName> entries(std::string_view key) const;
  // The file a lookup of the name finds (the exact spelling, else the first
  // in byte order); nullptr when that is no file or there is none.
  const IndexedName* file(std::string_view name) const;

  struct Group {
    std::string key;
    std::span<const IndexedName> entries;
  };
  // Every key with its entries, in key order: the names lie side by side in
  // key order, each group pointing into them.
  const std::vector<Group>& by_key() const { return groups_; }

 private:
  std::vector<IndexedName> names_;  // by key, then in byte order
  std::vector<Group> groups_;
  // A board of 32,767 conferences looks up 163,835 names, most of them not
  // there: by hash, not by halving.
  std::unordered_map<std::string_view, std::size_t> group_of_;
};

}  // namespace zembra::board
