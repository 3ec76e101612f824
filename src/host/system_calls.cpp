/*
 * Hands out the host's own calls until another table is put in force; only its address is kept, so
 * that table must outlive its use.
 */
#include "host/system_calls.h"

namespace zembra::host {
namespace {

const SystemCalls* in_force = nullptr;

}  // namespace

const SystemCalls& system_calls() {
  return in_force != nullptr ? *in_force : host_system_calls();
}

const SystemCalls& use_system_calls(const SystemCalls& table) {
  const SystemCalls& before = system_calls();
  in_force = &table;
  return before;
}

}  // namespace zembra::host
