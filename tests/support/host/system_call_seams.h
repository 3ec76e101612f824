#pragma once
// The wrappers the fault and power-loss seams put round the host's system
// calls, and what they share: the host's own table, and the path each handle
// was opened under.
#include <string>

#include "host/system_calls.h"
#include "support/faults.h"

namespace zembra::host::seams {

// The host's calls, which the wrappers end in.
const SystemCalls& real();
// Puts the wrappers in force (once; they pass every call through while no
// plan is armed and no power cut is recorded).
void install();

// The host path a handle was opened under ("" when it is not known).
std::string path_of(Handle handle);
// The host path of a name in a directory handle (or a whole path from kHere).
std::string path_in(Handle dir, const char* name);

// For the fault wrapper: counts the call; true when it is to fail and not be
// made (a crash is thrown here already, unless `may_crash` is false).
bool fault_due(FaultOp op, bool may_crash = true);
// True when the call just made is to be reported as failed all the same.
bool fault_after(FaultOp op);
// The error a planned failure gives.
SysError planned_error();
// Whether renames are to be made as a link and an unlink (force_link_renames).
bool link_renames_forced();

}  // namespace zembra::host::seams

namespace zembra::host::power_loss::hooks {

// What the power-loss wrapper tells the record; each counts as an operation
// (a crash planned at it is thrown before it takes effect) while recording.
bool recording();
void before_write(Handle file, std::int64_t offset, std::size_t length);
void before_append(Handle file, std::size_t length);
void before_truncate(Handle file, std::int64_t length);
void before_sync(Handle handle);
void synced(Handle handle);
void before_create();
void created(const std::string& path, bool directory);
void before_rename(const std::string& from, const std::string& to);
void before_delete(const std::string& path, bool directory);

}  // namespace zembra::host::power_loss::hooks
