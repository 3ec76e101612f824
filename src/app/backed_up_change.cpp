/*
 * Turns a refused backup or an unrecorded change into an OK box; the wording comes from the texts
 * functions, and an empty text there keeps the second box away.
 */
#include "app/backed_up_change.h"

#include "texts/change_texts.h"

namespace zembra::app {

void tell_backup_refused(Session& session, const board::BackupRefusal& refusal,
                         std::string_view title) {
  session.ui.message_box(texts::backup_refused_text(refusal), toolkit::MessageBoxKind::kOk, title);
}

void tell_record(Session& session, const board::ChangeRecord& record) {
  const std::string text = texts::change_not_recorded_text(record);
  if (!text.empty()) session.ui.message_box(text, toolkit::MessageBoxKind::kOk, "Not Recorded");
}

}  // namespace zembra::app
