#pragma once
// The console bell. main routes it to the terminal; tests count the rings.
#include <functional>

namespace zembra::host {

void ring_bell();
void set_bell(std::function<void()> ring);

}  // namespace zembra::host
