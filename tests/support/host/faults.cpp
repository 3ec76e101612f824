/*
 * Keeps one armed plan and a count of calls per operation kind, and tells the system-call wrappers
 * when to fail. A wrapper asks fault_due, which counts the call, then fault_after once the call
 * has succeeded, and takes the error to report from planned_error.
 */
#include "support/faults.h"

#include <array>

#include "support/system_call_seams.h"

namespace zembra::host {
namespace {

// Sized from the last enumerator: an operation added after kLink would index past counts.
constexpr std::size_t kOps = static_cast<std::size_t>(FaultOp::kLink) + 1;

struct FaultState {
  FaultPlan plan{};
  bool armed = false;
  std::array<int, kOps> counts{};
};

FaultState& state() {
  static FaultState s;
  return s;
}

// Kept outside FaultState, so arming or disarming a plan leaves it as set.
bool& links_forced() {
  static bool forced = false;
  return forced;
}

std::size_t index_of(FaultOp op) {
  return static_cast<std::size_t>(op);
}

SysError sys_error_for(Err error) {
  switch (error) {
    case Err::kFileNotFound:
      return SysError::kNotFound;
    case Err::kPathNotFound:
      return SysError::kNotADirectory;
    case Err::kPermissionDenied:
      return SysError::kRefused;
    case Err::kDiskFull:
      return SysError::kNoSpace;
    case Err::kFileAlreadyExists:
      return SysError::kExists;
    case Err::kRenameAcrossDisks:
      return SysError::kAcrossDisks;
    case Err::kTooManyFiles:
      return SysError::kTooManyOpen;
    case Err::kDeviceIOError:
      return SysError::kIO;
    default:
      return SysError::kOther;
  }
}

}  // namespace

void arm_fault(FaultPlan plan) {
  seams::install();
  // Counters restart at zero. A plan with nth 0 fails nothing but still counts, which gives the
  // number of steps to try.
  state() = FaultState{plan, true, {}};
}

void disarm_faults() {
  state() = FaultState{};
}

int fault_counter(FaultOp op) {
  return state().counts[index_of(op)];
}

void force_link_renames(bool on) {
  seams::install();
  links_forced() = on;
}

namespace seams {

bool fault_due(FaultOp op, bool may_crash) {
  FaultState& s = state();
  if (!s.armed) return false;
  const int count = ++s.counts[index_of(op)];
  if (s.plan.op != op || s.plan.nth <= 0) return false;
  // A close passes may_crash false, so a crash plan makes it report an error instead of throwing.
  if (count == s.plan.nth && s.plan.crash && may_crash) throw SimulatedCrash{};
  const bool fails =
      s.plan.kind == FaultKind::kFailFromThenOn ? count >= s.plan.nth : count == s.plan.nth;
  return fails && s.plan.kind != FaultKind::kReportAfterDoing;
}

bool fault_after(FaultOp op) {
  const FaultState& s = state();
  // Reads the count that fault_due has already raised for this same call, so it must come second
  // and must not count again.
  return s.armed && s.plan.op == op && s.plan.kind == FaultKind::kReportAfterDoing &&
         s.plan.nth > 0 && s.counts[index_of(op)] == s.plan.nth;
}

SysError planned_error() {
  return sys_error_for(state().plan.error);
}

bool link_renames_forced() {
  return links_forced();
}

}  // namespace seams
}  // namespace zembra::host
