#pragma once
// Giving a file its whole content at once: written under a name of its own
// beside the target, synced, renamed to the target and the directory synced,
// so that a crash or a failure leaves the old file or the new one, never a
// part. The path file and the swap's journal are both written this way.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/error.h"
#include "host/record_file.h"

namespace zembra::host {

enum class Replace {
  kNever,            // the target must not exist (a rename never replaces)
  kKeepingIdentity,  // an existing target is replaced and keeps its mode and owner
};

struct Published {
  RecordFile file;  // under its new name, still open
  // The rename is the commit point: when the directory sync after it fails,
  // the new file stands all the same (a power loss may yet take it back),
  // and the caller says what that means.
  std::optional<RuntimeError> unsynced;
};

// A failure before the rename raises, leaves neither name behind and an old
// target as it was. With the index of the directory, the names are found and
// noted there.
Published publish_file(std::string_view temp_dos_path, std::string_view target_dos_path,
                       std::span<const std::uint8_t> content, std::size_t record_length,
                       Replace how, DirectoryIndex* names = nullptr);

}  // namespace zembra::host
