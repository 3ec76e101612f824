#include "support/system_call_seams.h"

#include <map>
#include <mutex>

namespace zembra::host::seams {
namespace {

namespace hooks = power_loss::hooks;

// The size of a directory's index listing is read from several threads at
// once: the map of handles is guarded.
std::mutex& paths_lock() {
  static std::mutex lock;
  return lock;
}

std::map<Handle, std::string>& paths() {
  static std::map<Handle, std::string> by_handle;
  return by_handle;
}

std::string join(const std::string& dir, const char* name) {
  const std::string n(name);
  if (dir.empty() || (!n.empty() && n.front() == '/')) return n;
  if (dir == "/") return "/" + n;
  return dir + "/" + n;
}

// A failure planned for the call (not made), or the call and then a failure
// planned after it.
template <typename Call>
SysError faulted(FaultOp op, Call call) {
  if (fault_due(op)) return planned_error();
  const SysError error = call();
  // Made, and answered as planned: a retransmitted network unlink that was
  // made says "no such file".
  if (error == SysError::kNone && fault_after(op)) return planned_error();
  return error;
}

void forget(Handle file) {
  const std::lock_guard<std::mutex> guard(paths_lock());
  paths().erase(file);
}

SysError open(Handle dir, const char* name, unsigned flags, std::uint32_t permissions,
              Handle* opened) {
  const bool creates = (flags & kOpenCreate) && (flags & kOpenExclusive);
  bool handed_back = false;
  const SysError error = faulted(FaultOp::kOpen, [&] {
    if (creates) hooks::before_create();
    const SysError made = real().open(dir, name, flags, permissions, opened);
    if (made != SysError::kNone) return made;
    const std::string path = path_in(dir, name);
    {
      const std::lock_guard<std::mutex> guard(paths_lock());
      paths()[*opened] = path;
    }
    if (creates) hooks::created(path, false);
    handed_back = true;
    return made;
  });
  // An open made and then reported failed leaves what it created, but no
  // handle with the caller: it is closed here, not leaked (on Windows a
  // leaked handle keeps the file's name, and the test's directory with it,
  // until the process ends).
  if (handed_back && error != SysError::kNone) {
    forget(*opened);
    (void)real().close(*opened);
    *opened = kNoHandle;
  }
  return error;
}

SysError close(Handle file) {
  forget(file);
  // Made whatever is planned: a close is never undone, and it may run while
  // a crash unwinds.
  const SysError error = real().close(file);
  if (fault_due(FaultOp::kClose, /*may_crash=*/false)) return planned_error();
  if (error == SysError::kNone && fault_after(FaultOp::kClose)) return SysError::kIO;
  return error;
}

SysError read_at(Handle file, void* bytes, std::size_t size, std::int64_t offset,
                 std::size_t* done) {
  return real().read_at(file, bytes, size, offset, done);
}

SysError write_at(Handle file, const void* bytes, std::size_t size, std::int64_t offset,
                  std::size_t* done) {
  return faulted(FaultOp::kWrite, [&] {
    hooks::before_write(file, offset, size);
    return real().write_at(file, bytes, size, offset, done);
  });
}

SysError append(Handle file, const void* bytes, std::size_t size, std::size_t* done) {
  return faulted(FaultOp::kAppend, [&] {
    hooks::before_append(file, size);
    return real().append(file, bytes, size, done);
  });
}

SysError truncate(Handle file, std::int64_t length) {
  return faulted(FaultOp::kWrite, [&] {
    hooks::before_truncate(file, length);
    return real().truncate(file, length);
  });
}

SysError sync(Handle file, SyncDepth depth) {
  return faulted(FaultOp::kSync, [&] {
    hooks::before_sync(file);
    const SysError error = real().sync(file, depth);
    if (error == SysError::kNone) hooks::synced(file);
    return error;
  });
}

SysError status(Handle file, FileStatus* out) {
  return faulted(FaultOp::kLength, [&] { return real().status(file, out); });
}

SysError status_at(Handle dir, const char* name, Follow follow, FileStatus* out) {
  return real().status_at(dir, name, follow, out);
}

SysError rename(Handle from_dir, const char* from, Handle to_dir, const char* to, RenameMode mode) {
  return faulted(FaultOp::kRename, [&] {
    if (mode == RenameMode::kNoReplace && link_renames_forced()) return SysError::kUnsupported;
    if (hooks::recording()) hooks::before_rename(path_in(from_dir, from), path_in(to_dir, to));
    return real().rename(from_dir, from, to_dir, to, mode);
  });
}

SysError link(Handle from_dir, const char* from, Handle to_dir, const char* to) {
  return faulted(FaultOp::kLink, [&] {
    hooks::before_create();
    const SysError error = real().link(from_dir, from, to_dir, to);
    if (error == SysError::kNone) hooks::created(path_in(to_dir, to), false);
    return error;
  });
}

SysError remove(Handle dir, const char* name) {
  return faulted(FaultOp::kUnlink, [&] {
    if (hooks::recording()) hooks::before_delete(path_in(dir, name), false);
    return real().remove(dir, name);
  });
}

SysError make_directory(Handle dir, const char* name, std::uint32_t permissions) {
  return faulted(FaultOp::kMakeDirectory, [&] {
    hooks::before_create();
    const SysError error = real().make_directory(dir, name, permissions);
    if (error == SysError::kNone) hooks::created(path_in(dir, name), true);
    return error;
  });
}

SysError remove_directory(Handle dir, const char* name) {
  return faulted(FaultOp::kRemoveDirectory, [&] {
    if (hooks::recording()) hooks::before_delete(path_in(dir, name), true);
    return real().remove_directory(dir, name);
  });
}

SysError list(Handle dir, ListVisitor visit, void* context) {
  return faulted(FaultOp::kList, [&] { return real().list(dir, visit, context); });
}

SysError lock(Handle file, bool exclusive, long* holder) {
  return real().lock(file, exclusive, holder);
}

SysError hold(Handle dir, const char* name, Handle* held) {
  return real().hold(dir, name, held);
}

SysError set_identity(Handle file, std::uint32_t permissions, std::uint32_t owner,
                      std::uint32_t group) {
  return real().set_identity(file, permissions, owner, group);
}

bool may_write(Handle dir, const char* name) {
  return real().may_write(dir, name);
}

UserIds running_user() {
  return real().running_user();
}

std::int64_t process_id() {
  return real().process_id();
}

constexpr SystemCalls kWrapped = {
    open,   close,     read_at, write_at,     append,    truncate,       sync,
    status, status_at, rename,  link,         remove,    make_directory, remove_directory,
    list,   lock,      hold,    set_identity, may_write, running_user,   process_id,
};

// In force from the start of every test program that links the seams, so
// that each handle's path is known whenever a plan is armed or a cut
// recorded.
[[maybe_unused]] const bool installed_at_start = (install(), true);

}  // namespace

const SystemCalls& real() {
  return host_system_calls();
}

void install() {
  if (&system_calls() != &kWrapped) use_system_calls(kWrapped);
}

std::string path_of(Handle handle) {
  if (handle == kHere) return "";
  const std::lock_guard<std::mutex> guard(paths_lock());
  const auto found = paths().find(handle);
  return found == paths().end() ? std::string() : found->second;
}

std::string path_in(Handle dir, const char* name) {
  return join(path_of(dir), name);
}

}  // namespace zembra::host::seams
