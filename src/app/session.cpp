#include "app/session.h"

namespace zembra::app {

void Session::take_over_paths(board::PathLines lines) {
  spitfire_dir = std::move(lines.spitfire);
  message_dir = std::move(lines.message);
  circuitnet_dir = std::move(lines.circuitnet);
  circuitnet_in_use = board::circuitnet_named(circuitnet_dir);
}

}  // namespace zembra::app
