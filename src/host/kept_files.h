#pragma once
// Files the program keeps for itself beside the board's (its backups and its
// log), in a directory the BBS's users may be able to write to. Every name is
// reached through an open directory and never through a symbolic link, and
// what stands under a name is used only when it belongs to the running user
// or root, so nothing planted there can turn a write elsewhere; what is not
// is refused with UnsafeFile, naming it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/system_calls.h"
#include "host/unsafe_file.h"

namespace zembra::host {

class AppendFile;

class KeptDirectory {
 public:
  // The directory a directory text names, as the operator gave it (links in
  // it are the operator's own).
  explicit KeptDirectory(std::string_view dos_dir);
  ~KeptDirectory();
  KeptDirectory(KeptDirectory&& other) noexcept;
  KeptDirectory& operator=(KeptDirectory&& other) noexcept;
  KeptDirectory(const KeptDirectory&) = delete;
  KeptDirectory& operator=(const KeptDirectory&) = delete;

  // The directory text, ending in a separator.
  const std::string& dos_path() const { return dos_path_; }
  // The directory itself, whatever name reaches it: "device:inode".
  std::string identity() const;

  bool has(std::string_view name) const;
  // The subdirectory under that name, created when `create` says so and it
  // is missing; `created` tells whether it was.
  KeptDirectory subdirectory(std::string_view name, bool create, bool* created = nullptr) const;
  // The names in the directory, "." and ".." left out.
  std::vector<std::string> names() const;
  // A new plain file holding the bytes, synced; a taken name is "File
  // already exists".
  void create_file(std::string_view name, std::string_view bytes) const;
  // The bytes of a plain file of ours.
  std::string read_file(std::string_view name) const;
  // A log file opened for appending, created when missing.
  AppendFile open_append(std::string_view name, bool* created) const;
  // Removes `held`, a subdirectory opened from here under `name`: first the
  // files of `files` in it, through its own descriptor, then the name, only
  // while the name still stands for `held` (device and inode). Nothing is
  // ever removed through a name opened again after a check, and what Zembra
  // did not write there is left, so the folder then stays.
  void remove_held(std::string_view name, const KeptDirectory& held,
                   std::span<const std::string_view> files) const;
  // Removes the name when it still names the file `file` holds open.
  void remove_if_same(std::string_view name, const AppendFile& file) const;
  // Makes the directory's entries durable.
  void sync() const;

 private:
  KeptDirectory(Handle fd, std::string dos_path);
  Handle open_checked(std::string_view name, unsigned flags, bool directory) const;

  Handle fd_ = kNoHandle;
  std::string dos_path_;
};

class AppendFile {
 public:
  ~AppendFile();
  AppendFile(AppendFile&& other) noexcept;
  AppendFile& operator=(AppendFile&& other) noexcept;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  std::string read_all() const;
  // Appends the bytes at the end, on a line of their own, and makes them
  // durable; when that fails, the file is cut back to its old length.
  void append(std::string_view bytes);
  std::int64_t size() const;

 private:
  friend class KeptDirectory;
  AppendFile(Handle fd, std::string dos_path) : fd_(fd), dos_path_(std::move(dos_path)) {}
  Handle fd_ = kNoHandle;
  std::string dos_path_;
};

}  // namespace zembra::host
