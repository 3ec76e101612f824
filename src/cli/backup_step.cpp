#include "cli/backup_step.h"

#include "cli/exit_codes.h"
#include "texts/change_texts.h"

namespace zembra::cli {

void refuse_without_backup(const Console& console, const board::BackupRefusal& refusal) {
  console.complain(texts::backup_refused_text(refusal));
  throw CommandEnd{kRefused};
}

}  // namespace zembra::cli
