#pragma once
// The names of one directory, by the key DOS lookups compare them by: the
// CP437 upper case of the name without its trailing blanks. Filled by one
// listing and kept current by the program's own renames, creates and deletes
// (dos_path.cpp); what DirectoryIndex in dos_path.h puts in force.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zembra::host {

class Index {
 public:
  struct Entry {
    std::string name;          // as the host spells it (UTF-8)
    unsigned char type = 0;    // DT_REG, DT_DIR, ... or DT_UNKNOWN
    std::uint64_t number = 0;  // the listing's file serial number; 0 unknown
  };

  // dos_prefix: the directory text up to and including its last separator;
  // host_dir: that directory as a walk of its components spells it ("" for
  // the current directory). Nullptr when the directory cannot be listed.
  static std::unique_ptr<Index> open(std::string dos_prefix, std::string host_dir);
  ~Index();
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;

  const std::string& dos_prefix() const { return dos_prefix_; }
  const std::string& host_dir() const { return host_dir_; }
  int fd() const { return fd_; }

  // The entry the CP437 bytes (trailing blanks already trimmed) name: the
  // exact spelling when present, else the first match in byte order.
  std::optional<Entry> find(std::string_view bytes);
  void add(std::string_view name, unsigned char type, std::uint64_t number);
  void remove(std::string_view name);
  // After a host call whose outcome is not known for certain: the next
  // lookup lists the directory again.
  void mark_stale() { stale_ = true; }
  // False when the directory had to be listed again and could not be.
  bool ready();

 private:
  // A directory may hold hundreds of thousands of names, listed for every
  // swap: they lie one after another in one text, found through an open
  // hash table, so that listing costs no allocation per name.
  struct Name {
    std::uint64_t hash;
    std::uint64_t number;
    std::uint32_t key_at;  // in text_: the key, then the name
    std::uint16_t key_size;
    std::uint16_t name_size;
    unsigned char type;
    bool gone;  // removed: its slot still leads on to later ones, and the
                // name takes it again when it comes back
  };

  Index(std::string dos_prefix, std::string host_dir, int fd);
  bool list();
  void insert(std::string_view name, std::string_view key, unsigned char type,
              std::uint64_t number);
  void grow();
  std::string_view key(const Name& n) const { return {text_.data() + n.key_at, n.key_size}; }
  std::string_view name(const Name& n) const {
    return {text_.data() + n.key_at + n.key_size, n.name_size};
  }
  // Calls visit(Name&) for each name under the key, removed ones too, until
  // it returns true.
  template <typename Visit>
  void for_each_under(std::string_view key, Visit visit);

  std::string dos_prefix_;
  std::string host_dir_;
  int fd_ = -1;
  bool stale_ = false;
  std::string text_;
  std::vector<Name> names_;
  std::vector<std::uint32_t> slots_;  // 1 + the position in names_; 0 empty
  std::string scratch_;               // the key being formed
};

// The index in force, or null (also when it is not ready).
Index* index_in_force();
// The same, when host_dir (as a walk spells it) is its directory.
Index* index_of(const std::string& host_dir);

}  // namespace zembra::host
