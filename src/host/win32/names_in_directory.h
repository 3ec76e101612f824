#pragma once
// Win32's file calls with a name looked up in an open directory, as openat
// looks it up: the directory's handle goes to the kernel as the root of the
// name, so the directory is the one held whatever has been renamed above or
// around it since it was opened, and its path is never asked for. A name
// under kHere, or a whole path, is looked up as Win32 looks it up.
//
// Each answers as its Win32 namesake does: INVALID_HANDLE_VALUE (or
// INVALID_FILE_ATTRIBUTES, or FALSE) with the error in GetLastError.
#include <windows.h>

#include "host/system_calls.h"

namespace zembra::host {

inline HANDLE handle_of(Handle handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// CreateFileW: its access, share mode, disposition and flags.
HANDLE create_file_in(Handle dir, const char* name, DWORD access, DWORD share, DWORD disposition,
                      DWORD flags);
// The attributes of the name itself, a reparse point not followed.
DWORD file_attributes_in(Handle dir, const char* name);
// MoveFileExW on one disk (a move to another is refused, never copied), the
// name itself moved when it is a reparse point. Unless replacing, a new name
// that is there in any spelling is taken, the source's own in other case too
// (as on DOS).
BOOL move_file_in(Handle from_dir, const char* from, Handle to_dir, const char* to, bool replace);
// CreateHardLinkW, the new name `to`.
BOOL create_hard_link_in(Handle from_dir, const char* from, Handle to_dir, const char* to);
// DeleteFileW and RemoveDirectoryW; a reparse point goes, not what it names.
BOOL delete_file_in(Handle dir, const char* name);
BOOL remove_directory_in(Handle dir, const char* name);
BOOL create_directory_in(Handle dir, const char* name);

}  // namespace zembra::host
