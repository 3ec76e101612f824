/*
 * Turns backup and recording failures into console messages and exit codes; a refused backup ends
 * the command by throwing.
 */
#include "cli/backup_step.h"

#include "cli/exit_codes.h"
#include "texts/change_texts.h"

namespace zembra::cli {

void refuse_without_backup(const Console& console, const board::BackupRefusal& refusal) {
  console.complain(texts::backup_refused_text(refusal));
  throw CommandEnd{kRefused};
}

int tell_record(const Console& console, const board::ChangeRecord& record, int code) {
  const std::string text = texts::change_not_recorded_text(record);
  if (text.empty()) return code;
  console.complain(text);
  // Only kDone is replaced, so an earlier failure's code survives.
  return code == kDone ? kDoneNotRecorded : code;
}

}  // namespace zembra::cli
