/*
 * Keeps circuitnet_in_use in step with the directory texts and drops the open BBS files by
 * emptying their optionals.
 */
#include "shell/session.h"

#include "host/text.h"

namespace zembra::shell {

bool circuitnet_named(std::string_view circuitnet_dir) {
  const std::string upper = host::upper_cp437(circuitnet_dir);
  // An empty text is not NONE, so it counts as CircuitNet named.
  return host::trim_leading_blanks(host::trim_trailing_blanks(upper)) != "NONE";
}

void Session::take_over_paths(std::string spitfire, std::string message, std::string circuitnet) {
  spitfire_dir = std::move(spitfire);
  message_dir = std::move(message);
  circuitnet_dir = std::move(circuitnet);
  circuitnet_in_use = circuitnet_named(circuitnet_dir);
}

void Session::close_files() {
  conference_file.reset();
  circuitnet_table.reset();
}

}  // namespace zembra::shell
