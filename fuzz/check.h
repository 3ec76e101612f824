#pragma once
// A property a fuzz target holds to: when it fails, say which and abort, so
// the fuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

namespace zembra::fuzz {

inline void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

}  // namespace zembra::fuzz
