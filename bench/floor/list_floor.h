#pragma once
// The least the list of a board needs from its files, with plain system
// calls: the conference file and the CircuitNet table read whole.
#include <string>

namespace plain_floor {

// Returns the bytes read from both, or -1 when a call failed.
long read_lists(const std::string& conference_file, const std::string& circuitnet_file);

}  // namespace plain_floor
