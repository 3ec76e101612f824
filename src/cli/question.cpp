/*
 * Gets the go-ahead for a change: returning means yes, and every other outcome throws CommandEnd
 * with the exit code, so a caller has no result to test.
 */
#include "cli/question.h"

#include <string>

#include "cli/exit_codes.h"
#include "host/signals.h"
#include "host/text.h"

namespace zembra::cli {

void confirm_or_refuse(const Console& console, bool yes, std::string_view question) {
  if (yes) return;
  if (!console.input_is_terminal) {
    console.complain(
        "refused: there is no terminal to ask on; give --yes to go ahead without asking."
        "\rNothing was changed.");
    throw CommandEnd{kRefused};
  }
  console.err << console.shown(question) << " [y/N] " << std::flush;
  const std::optional<std::string> answer = console.read_answer();
  // A signal taken during the question wins over any answer: SIGINT, number 2, gives exit code
  // 130.
  if (host::termination_requested()) throw CommandEnd{128 + host::termination_signal()};
  const std::string word = answer ? host::upper_cp437(host::trim_blanks(*answer)) : "";
  if (word == "Y" || word == "YES") return;
  // The input ended without a line, so the cursor still stands behind the prompt.
  if (!answer) console.err << '\n';
  console.complain("Nothing was changed.");
  throw CommandEnd{kRefused};
}

void confirm_or_refuse(const Console& console, bool yes, std::string_view question,
                       host::DirectoryIndex& names) {
  confirm_or_refuse(console, yes, question);
  if (!yes) names.mark_stale();
}

}  // namespace zembra::cli
