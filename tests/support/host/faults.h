#pragma once
// Test seam: makes the k-th rename, write, sync, close, delete (or another
// call of the system-call table), counted from the moment a plan is armed,
// fail with a chosen error, so tests can prove that a failure at any step
// leaves the board as it was. A wrapper round the host's system calls; the
// program itself carries none of it.
#include "host/error.h"

namespace zembra::host {

enum class FaultOp {
  kRename,
  kWrite,  // a write at an offset (records, text files, backups) or a file cut to length
  kSync,   // of a file or a directory
  kClose,
  kUnlink,
  kLength,  // a file's facts taken from its handle: its length, its type
  kAppend,  // a write at the end of a file opened for appending (the log)
  kMakeDirectory,
  kRemoveDirectory,
  kList,
  kOpen,
  kLink,
};

enum class FaultKind {
  kFailOnce,          // the k-th operation fails and is not made
  kFailFromThenOn,    // the k-th and every later one fail
  kReportAfterDoing,  // the k-th is made, then reported as failed (a network share can)
};

struct FaultPlan {
  FaultOp op = FaultOp::kRename;
  int nth = 0;  // 1 = the first operation of that kind after arming; 0 = never
  Err error = Err::kDeviceIOError;
  // Instead of failing, the program stops dead before the operation, as a
  // kill would: SimulatedCrash passes every handler of run-time errors, so
  // nothing is put back and the files stay as a crash at that point leaves
  // them. (A close is made whatever: it can fail, not crash.)
  bool crash = false;
  FaultKind kind = FaultKind::kFailOnce;
};

struct SimulatedCrash {};

void arm_fault(FaultPlan plan);
void disarm_faults();
// Counted calls of each kind since arming (a test uses this to learn how many
// steps an operation has).
int fault_counter(FaultOp op);

// Renames are made as a hard link and an unlink, as on a file system whose
// rename cannot refuse to replace (a network share): the no-replace rename
// answers "not supported".
void force_link_renames(bool on);

}  // namespace zembra::host
