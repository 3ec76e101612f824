#include "host/bell.h"

namespace zembra::host {
namespace {

// Until main installs the terminal's bell there is nothing to ring.
std::function<void()>& bell() {
  static std::function<void()> ring;
  return ring;
}

}  // namespace

void ring_bell() {
  if (bell()) bell()();
}

void set_bell(std::function<void()> ring) {
  bell() = std::move(ring);
}

}  // namespace zembra::host
