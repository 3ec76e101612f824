#pragma once
// Opening files in directories that other users may write to. A name there
// may have been planted: a symbolic link to a file of root's, a dangling
// link that would create a file wherever it points, a huge file. These open
// a name in a directory handle (or a whole host path from kHere) and raise
// UnsafeFile for what they refuse.
#include <string>

#include "host/record_file.h"
#include "host/system_calls.h"
#include "host/unsafe_file.h"

namespace zembra::host {

struct OpenedFile {
  Handle handle = kNoHandle;
  OpenMode mode = OpenMode::kReadWrite;
  bool created = false;
};

// A BBS file to be changed: read-write, else write-only, else read-only, as
// the board's tools always did; created (exclusively, never through a link)
// when missing. A symbolic link is followed only when it belongs to this user
// or root and its target exists, as the kernel's protected-symlinks rule does
// in sticky directories.
OpenedFile open_board_file(Handle dir, const std::string& name, const std::string& where);

// A file of our own that must not exist yet (created exclusively, never
// through a link).
Handle create_new_file(Handle dir, const std::string& name, const std::string& where);

// An existing file of our own, never through a link, for reading and writing
// (read-only when that is refused). Must be a regular file owned by this user
// or root.
OpenedFile open_own_file(Handle dir, const std::string& name, const std::string& where);

// A file only to be looked at: read only, never created, never blocking on
// a FIFO, and through a symbolic link only by the rule of open_board_file;
// it must be a regular file. A missing one is "File not found", or
// "Path not found" when its directory (of host_path) is missing too.
Handle open_to_inspect(Handle dir, const std::string& name, const std::string& host_path,
                       const std::string& where);

// The owner rule both use: this user, or root.
bool trusted_owner(unsigned owner_uid);

}  // namespace zembra::host
