/*
 * Replaces the session's paths as a whole, consuming the lines passed in.
 */
#include "app/session.h"

namespace zembra::app {

void Session::take_over_paths(board::PathLines lines) {
  paths = board::paths_in_force(std::move(lines));
}

}  // namespace zembra::app
