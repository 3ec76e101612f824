#pragma once
// Test seam: makes the k-th rename, record write, sync, close, delete or
// taking of a record file's length (counted from the moment a plan is armed)
// fail with a chosen error, so tests can prove that a failure at any step
// leaves the board as it was. Inert unless a test arms it.
#include "host/error.h"

namespace zembra::host {

enum class FaultOp { kRename, kWrite, kSync, kClose, kUnlink, kLength };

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
  // them.
  bool crash = false;
  FaultKind kind = FaultKind::kFailOnce;
};

struct SimulatedCrash {};

void arm_fault(FaultPlan plan);
void disarm_faults();
// Counted calls of each kind since arming (a test uses this to learn how many
// steps an operation has).
int fault_counter(FaultOp op);
// Called by the file code before each operation; raises when planned.
void check_fault(FaultOp op, std::string_view where);
// Counts the call; true when check_fault would raise for it (a crash is
// thrown here already).
bool fault_due(FaultOp op);
[[noreturn]] void raise_planned_fault(std::string where);
// check_fault for a call whose description costs something to make: it is
// made only when the fault fires.
template <typename Describe>
void check_fault_described(FaultOp op, Describe describe) {
  if (fault_due(op)) raise_planned_fault(describe());
}
// Called by the file code after an operation was made: true when it is to be
// reported as failed all the same.
bool fault_after(FaultOp op);

}  // namespace zembra::host
