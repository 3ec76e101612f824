#pragma once
// The names of one directory, by the key DOS lookups compare them by: the
// CP437 upper case of the name without its trailing blanks. Filled by one
// listing and kept current by the program's own renames, creates and deletes
// (dos_path.cpp); what DirectoryIndex in dos_path.h puts in force.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zembra::host {

class Index {
 public:
  struct Entry {
    std::string name;        // as the host spells it (UTF-8)
    unsigned char type = 0;  // DT_REG, DT_DIR, ... or DT_UNKNOWN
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
  void add(const std::string& name, unsigned char type);
  void remove(const std::string& name);
  // After a host call whose outcome is not known for certain: the next
  // lookup lists the directory again.
  void mark_stale() { stale_ = true; }

 private:
  Index(std::string dos_prefix, std::string host_dir, int fd);
  bool list();

  std::string dos_prefix_;
  std::string host_dir_;
  int fd_ = -1;
  bool stale_ = false;
  std::unordered_map<std::string, std::vector<Entry>> by_key_;
};

// The index in force, or null.
Index* index_in_force();
// The index in force when host_dir (as a walk spells it) is its directory.
Index* index_of(const std::string& host_dir);

}  // namespace zembra::host
