#pragma once
// Test seam: makes the k-th rename or record write (counted from the moment a
// plan is armed) fail with a chosen error, so tests can prove that a failure at
// any step leaves the board as it was. Inert unless a test arms it.
#include "host/error.h"

namespace zembra::host {

enum class FaultOp { kRename, kWrite, kSync };

struct FaultPlan {
  FaultOp op = FaultOp::kRename;
  int nth = 0;  // 1 = the first operation of that kind after arming; 0 = never
  Err error = Err::kDeviceIOError;
  // Instead of failing, the program stops dead before the operation, as a
  // kill would: SimulatedCrash passes every handler of run-time errors, so
  // nothing is put back and the files stay as a crash at that point leaves
  // them.
  bool crash = false;
};

struct SimulatedCrash {};

void arm_fault(FaultPlan plan);
void disarm_faults();
// Counted calls of each kind since arming (a test uses this to learn how many
// steps an operation has).
int fault_counter(FaultOp op);
// Called by the file code before each operation; raises when planned.
void check_fault(FaultOp op, std::string_view where);

}  // namespace zembra::host
