#pragma once
// The system calls that touch the board, in one table. Every file the
// program opens, reads, writes, syncs, renames, links, deletes or lists goes
// through the table in force, so that a test can put its own wrappers round
// the host's calls (to fail the k-th write, or to see what a power cut would
// lose) and the product carries none of that. host/posix fills the table;
// another host fills the same one.
//
// The interface speaks in the program's own terms: a handle for an open file
// or directory, names in the host's spelling (UTF-8), an error from a short
// list, a file's facts in a small struct. A name is looked up in a directory
// handle, or from the current directory with kHere (where a whole path may
// stand too).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zembra::host {

// An open file or directory.
using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;
// Names relative to the current directory, or whole paths.
inline constexpr Handle kHere = -100;

enum class SysError : std::uint8_t {
  kNone,
  kNotFound,       // no such name
  kNotADirectory,  // a component of the path is no directory
  kIsADirectory,
  kExists,       // the name is taken
  kIsALink,      // a symbolic link where kOpenNoFollow forbids one
  kRefused,      // no permission, or a read-only file system
  kNoSpace,      // the disk or the quota is full
  kAcrossDisks,  // a rename or link between file systems
  kTooManyOpen,
  kIO,
  kInterrupted,  // try again
  kBusy,         // a lock another process holds, or a FIFO with no writer
  kUnsupported,  // the file system cannot do this (a rename that never replaces, a directory sync)
  kNotEmpty,
  kBadHandle,
  kOther,
};

// Flags of open; one of the first three, the others added.
enum OpenFlag : unsigned {
  kOpenRead = 0,
  kOpenWrite = 1,
  kOpenReadWrite = 2,
  kOpenAccessMask = 3,
  kOpenCreate = 1u << 2,
  kOpenExclusive = 1u << 3,  // with kOpenCreate: the name must be new
  kOpenNoFollow = 1u << 4,   // a symbolic link under the name is kIsALink
  kOpenDirectory = 1u << 5,  // the name must be a directory
  kOpenAppend = 1u << 6,     // every write lands at the end
  kOpenNoBlock = 1u << 7,    // a FIFO planted under the name cannot hold us up
};

enum class FileType : std::uint8_t { kUnknown, kRegular, kDirectory, kLink, kOther };

struct FileStatus {
  FileType type = FileType::kUnknown;
  std::uint64_t device = 0;
  std::uint64_t number = 0;  // the file's serial number on its device
  std::int64_t size = 0;
  std::uint32_t permissions = 0;  // rwx bits for owner, group and others (07777)
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t links = 1;  // names the file has
};

// One name of a listing, as the directory itself gives it: the type is
// kUnknown where the file system does not say, the number 0 likewise.
struct ListedName {
  std::string_view name;
  FileType type = FileType::kUnknown;
  std::uint64_t number = 0;
};
using ListVisitor = void (*)(void* context, const ListedName& entry);

enum class Follow : std::uint8_t { kNoFollow, kFollow };
enum class SyncDepth : std::uint8_t {
  kAll,   // data and every fact of the file (fsync)
  kData,  // data and what reading it back needs, not its times (fdatasync)
};
enum class RenameMode : std::uint8_t {
  kNoReplace,  // a taken target is kExists; kUnsupported where the file system cannot
  kReplace,
};

struct UserIds {
  std::uint32_t user = 0;
  std::uint32_t group = 0;
};

struct SystemCalls {
  SysError (*open)(Handle dir, const char* name, unsigned flags, std::uint32_t permissions,
                   Handle* opened);
  // The handle is gone whatever the answer.
  SysError (*close)(Handle file);
  // Up to size bytes at offset; *done 0 at the end of the file.
  SysError (*read_at)(Handle file, void* bytes, std::size_t size, std::int64_t offset,
                      std::size_t* done);
  SysError (*write_at)(Handle file, const void* bytes, std::size_t size, std::int64_t offset,
                       std::size_t* done);
  // At the end of a file opened with kOpenAppend.
  SysError (*append)(Handle file, const void* bytes, std::size_t size, std::size_t* done);
  SysError (*truncate)(Handle file, std::int64_t length);
  // Of a file or of a directory handle.
  SysError (*sync)(Handle file, SyncDepth depth);
  SysError (*status)(Handle file, FileStatus* status);
  SysError (*status_at)(Handle dir, const char* name, Follow follow, FileStatus* status);
  SysError (*rename)(Handle from_dir, const char* from, Handle to_dir, const char* to,
                     RenameMode mode);
  SysError (*link)(Handle from_dir, const char* from, Handle to_dir, const char* to);
  SysError (*remove)(Handle dir, const char* name);
  SysError (*make_directory)(Handle dir, const char* name, std::uint32_t permissions);
  SysError (*remove_directory)(Handle dir, const char* name);
  // Every name of the directory from its start, "." and ".." left out.
  SysError (*list)(Handle dir, ListVisitor visit, void* context);
  // An exclusive lock (shared when exclusive is false) on the open file, held
  // until its handle is closed or the process ends. kBusy, with the holder's
  // process id when it can be told (else 0), when another process has it.
  SysError (*lock)(Handle file, bool exclusive, long* holder);
  // Holds the named file (with an empty name, the open file `dir` itself)
  // against other programs until *held is closed: while it is held, no other
  // program opens it unless it lets it be renamed and deleted under it, and
  // this program's own opens, renames and deletes of it go on. kBusy when
  // another program has it open that way now. Where the host has no share
  // modes there is nothing to hold: kNone with *held kNoHandle, for every
  // file alike.
  SysError (*hold)(Handle dir, const char* name, Handle* held);
  SysError (*set_identity)(Handle file, std::uint32_t permissions, std::uint32_t owner,
                           std::uint32_t group);
  // Whether the running user may write the named file or directory.
  bool (*may_write)(Handle dir, const char* name);
  UserIds (*running_user)();
  // This process's id, for names no other process makes.
  std::int64_t (*process_id)();
};

// The table in force.
const SystemCalls& system_calls();
// The host's own calls, whatever is in force.
const SystemCalls& host_system_calls();
// Puts a table in force (a test's wrappers round the host's); returns the one
// it replaces.
const SystemCalls& use_system_calls(const SystemCalls& table);

}  // namespace zembra::host
