/*
 * Reads the log and adds at most one fault for it, however many lines fail to parse; a missing
 * log, or one whose lines all parse, adds none.
 */
#include "board/log_check.h"

#include <string>

#include "board/change_log.h"
#include "host/error.h"
#include "host/kept_files.h"
#include "host/unsafe_file.h"

namespace zembra::board {

void log_faults(const Board& board, std::vector<Fault>& faults) {
  Fault f;
  f.dir = board.paths().spitfire_dir;
  f.names = {std::string(kLogName)};
  try {
    const host::KeptDirectory spitfire(f.dir);
    if (!spitfire.has(kLogName)) return;
    const std::vector<std::string> lines = log_lines(spitfire.read_file(kLogName));
    for (const std::string& line : lines) {
      if (!parse_log_line(line)) ++f.count;
    }
    if (f.count == 0) return;
    f.kind = Fault::Kind::kLogLinesNotOurs;
    // Here conference is a flag: 1 when the last line does not parse, else 0. A count above 0
    // means lines is not empty, so back() is valid.
    f.conference = parse_log_line(lines.back()) ? 0 : 1;
  } catch (const host::UnsafeFile&) {
    f.kind = Fault::Kind::kUnreadableLog;
  } catch (const host::RuntimeError& error) {
    f.kind = Fault::Kind::kUnreadableLog;
    f.error = error;
  }
  faults.push_back(std::move(f));
}

}  // namespace zembra::board
