#include "host/atomic_file.h"

#include <optional>

#include "host/dos_path.h"
#include "host/error.h"

namespace zembra::host {

Published publish_file(std::string_view temp_dos_path, std::string_view target_dos_path,
                       std::span<const std::uint8_t> content, std::size_t record_length,
                       Replace how, DirectoryIndex* names) {
  RecordFile file(temp_dos_path, record_length, Intent::kCreateNew, names);
  try {
    for (std::size_t at = 0; at < content.size(); at += record_length) {
      file.write(static_cast<long>(at / record_length) + 1, content.subspan(at, record_length));
    }
    if (how == Replace::kKeepingIdentity) {
      const NamePlace target = place_of(names, target_dos_path);
      FileStatus old;
      if (system_calls().status_at(target.dir, target.name.c_str(), Follow::kFollow, &old) ==
              SysError::kNone &&
          old.type == FileType::kRegular) {
        file.take_identity(old.permissions, old.owner, old.group);
      }
    }
    file.sync();
    if (how == Replace::kNever) {
      if (names != nullptr) {
        rename_file(*names, temp_dos_path, target_dos_path);
      } else {
        rename_file(temp_dos_path, target_dos_path);
      }
    } else {
      replace_file(temp_dos_path, target_dos_path);
    }
  } catch (const RuntimeError&) {
    try {
      // Closed first: on Windows a name removed while its file is open stays
      // listed until the last handle goes, and the index would list the
      // directory again here, learning a name that is about to go (the
      // target, when a rename made as a link was taken back).
      file.close();
    } catch (const RuntimeError&) {
      // Its name goes all the same.
    }
    try {
      if (names != nullptr) {
        delete_file(*names, temp_dos_path);
      } else {
        delete_file(temp_dos_path);
      }
    } catch (const RuntimeError&) {
      // The failure that matters is the first one.
    }
    throw;
  }
  file.renamed_to(std::string(target_dos_path));
  Published published{std::move(file), std::nullopt};
  try {
    if (names != nullptr) {
      sync_directory_of(*names, target_dos_path);
    } else {
      sync_directory_of(target_dos_path);
    }
  } catch (const RuntimeError& error) {
    published.unsynced = error;
  }
  return published;
}

}  // namespace zembra::host
