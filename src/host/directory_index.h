#pragma once
// One listing of a directory, every name under its key (dos_names.h), for
// whatever looks up many names there: a swap, a sort or a recovery, which
// keep it current with their own renames, creates and deletes (dos_path.h
// takes it as their first argument), and the reports that look at a board
// (a check, the record of the board an undo compares with, `list --json`).
// The operation that makes it owns it and hands it to what needs it.
//
// The listing gives each name its type and serial number where the file
// system says them; whether a link or a name of unknown type is a file, and
// how long a file is, are looked up only when asked. The directory stays
// open for the syncs of the operation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/system_calls.h"

namespace zembra::host {

class DirectoryIndex {
 public:
  // A name of the listing; valid as long as the index is not listed again.
  using EntryId = std::uint32_t;

  // The directory a directory text names (a plain prefix: names put after it
  // land there). When it cannot be listed, listed() is false and the name
  // functions ask the file system itself.
  explicit DirectoryIndex(std::string_view dos_dir);
  // A directory by its host path, as a walk spells it: for a walk that
  // looks a name up there.
  struct HostDir {
    std::string path;
  };
  explicit DirectoryIndex(HostDir dir);
  ~DirectoryIndex();
  DirectoryIndex(const DirectoryIndex&) = delete;
  DirectoryIndex& operator=(const DirectoryIndex&) = delete;

  // The directory text up to and including its last separator.
  const std::string& dos_prefix() const { return dos_prefix_; }
  // The directory as a walk of its components spells it ("" for the current
  // directory).
  const std::string& host_dir() const { return host_dir_; }
  Handle handle() const { return handle_; }
  // False when the directory could not be listed (again, after a doubt).
  bool listed();
  // Why not: the listing's error ("Path not found" for a directory missing).
  [[noreturn]] void raise_listing_error(const std::string& where) const;

  // The name a lookup of the CP437 bytes takes (trailing blanks are not
  // counted).
  std::optional<EntryId> find(std::string_view bytes);
  // Every name under the key, in byte order.
  std::vector<EntryId> under_key(std::string_view key);
  struct Group {
    std::string_view key;
    std::vector<EntryId> entries;  // in byte order
  };
  // Every key that two or more names share, with its names, in key order.
  std::vector<Group> shared_keys();
  // Every name, in no order, and the key it is found under.
  std::vector<EntryId> all_names();
  std::string_view key_of(EntryId id) const;

  std::string_view host_name(EntryId id) const;
  std::string dos_name(EntryId id) const;
  FileType listed_type(EntryId id) const;
  std::uint64_t number(EntryId id) const;  // 0 when the listing did not say
  // A regular file (through a link too) and no dot-file: what "exists" means.
  bool is_file(EntryId id);
  // The file's length, for regular files.
  std::optional<std::int64_t> size(EntryId id);
  // The length of every file at once, from a few threads: for a record of
  // all of them.
  void look_up_sizes();

  // What the operation did to the directory.
  void add(std::string_view host_name, FileType type, std::uint64_t number,
           std::int64_t size = kSizeUnknown);
  void remove(std::string_view host_name);
  // After a call whose outcome is not known for certain: the next lookup
  // lists the directory again.
  void mark_stale() { stale_ = true; }

  static constexpr std::int64_t kSizeUnknown = -2;

 private:
  // A directory may hold hundreds of thousands of names: they lie one after
  // another in one text, found through an open hash table, so that listing
  // costs no allocation per name, and a name spelt as its key is kept once.
  struct Name {
    std::uint64_t number;
    std::uint32_t hash;
    std::uint32_t key_at;  // in text_: the key, then the name unless it is the key
    std::uint16_t key_size;
    std::uint16_t name_size;
    FileType type;      // as listed
    FileType followed;  // through a link, kUnknown until asked
    std::uint8_t flags;
  };
  static constexpr std::uint8_t kGone = 1;  // removed: its slot still leads on to later
                                            // ones, and the name takes it again when it
                                            // comes back
  static constexpr std::uint8_t kNameIsKey = 2;
  static constexpr std::uint8_t kSharesKey = 4;  // another name was listed under its key

  friend void visit_listed(void* context, const ListedName& entry);

  bool list();
  void append(std::string_view name, std::string_view key, FileType type, std::uint64_t number);
  void insert(std::string_view name, std::string_view key, FileType type, std::uint64_t number,
              std::int64_t size);
  void place(std::size_t position);
  void lay_table(std::size_t at_least);
  std::string_view key(const Name& n) const { return {text_.data() + n.key_at, n.key_size}; }
  std::string_view name(const Name& n) const {
    if (n.flags & kNameIsKey) return key(n);
    return {text_.data() + n.key_at + n.key_size, n.name_size};
  }
  std::int64_t& size_of(EntryId id);
  template <typename Visit>
  void for_each_under(std::string_view key, Visit visit);
  template <typename Visit>
  void for_each_under(std::string_view key, std::uint32_t hash, Visit visit);
  std::optional<EntryId> find_keyed(std::string_view bytes, std::string_view key,
                                    std::uint32_t hash);
  void look_at(EntryId id);
  void sort_by_name(std::vector<EntryId>& ids) const;

  std::string dos_prefix_;
  std::string host_dir_;
  Handle handle_ = kNoHandle;
  SysError error_ = SysError::kNone;
  bool stale_ = false;
  std::string text_;
  std::vector<Name> names_;
  std::vector<std::int64_t> sizes_;  // by position in names_, once a size is asked for
  // Each slot: the name's hash above, 1 + its position in names_ below; 0
  // empty. A probe that passes other keys reads only the table.
  std::vector<std::uint64_t> slots_;
  std::string scratch_;  // the key being formed
};

}  // namespace zembra::host
