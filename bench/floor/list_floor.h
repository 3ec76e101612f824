#pragma once
// The least the list of a board needs from its files, with plain system
// calls: the conference file and the CircuitNet table read whole.
#include <string>

namespace plain_floor {

// Returns the bytes read from both, or -1 when a call failed.
long read_lists(const std::string& conference_file, const std::string& circuitnet_file);

// The same, and the message directory listed once (names and the types the
// listing gives, no look at any file): what a report of which message files
// exist needs. Returns the bytes read and the names listed, or -1.
long read_lists_and_names(const std::string& conference_file, const std::string& circuitnet_file,
                          const std::string& message_dir);

}  // namespace plain_floor
