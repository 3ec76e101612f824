/*
 * Counts operations by kind and decides which one an armed plan makes fail. fault_due advances the
 * count before an operation; fault_after only reads it, so it belongs after the fault_due of the
 * same operation.
 */
#include "host/faults.h"

#include <array>
#include <string>

namespace zembra::host {
namespace {

struct FaultState {
  FaultPlan plan{};
  bool armed = false;
  std::array<int, 6> counts{};
};

FaultState& state() {
  static FaultState s;
  return s;
}

std::size_t index_of(FaultOp op) {
  return static_cast<std::size_t>(op);
}

}  // namespace

void arm_fault(FaultPlan plan) {
  state() = FaultState{plan, true, {}};
}

void disarm_faults() {
  state() = FaultState{};
}

int fault_counter(FaultOp op) {
  return state().counts[index_of(op)];
}

bool fault_due(FaultOp op) {
  FaultState& s = state();
  // Counted even when no plan matches, so fault_counter sees each step.
  const int count = ++s.counts[index_of(op)];
  if (!s.armed || s.plan.op != op || s.plan.nth <= 0) return false;
  if (count == s.plan.nth && s.plan.crash) throw SimulatedCrash{};
  // With nth 3, kFailFromThenOn matches calls 3, 4 and later, the other kinds call 3 alone;
  // kReportAfterDoing is left to fault_after.
  const bool fails =
      s.plan.kind == FaultKind::kFailFromThenOn ? count >= s.plan.nth : count == s.plan.nth;
  return fails && s.plan.kind != FaultKind::kReportAfterDoing;
}

void raise_planned_fault(std::string where) {
  raise(state().plan.error, std::move(where));
}

void check_fault(FaultOp op, std::string_view where) {
  if (fault_due(op)) raise_planned_fault(std::string(where));
}

bool fault_after(FaultOp op) {
  const FaultState& s = state();
  return s.armed && s.plan.op == op && s.plan.kind == FaultKind::kReportAfterDoing &&
         s.plan.nth > 0 && s.counts[index_of(op)] == s.plan.nth;
}

}  // namespace zembra::host
