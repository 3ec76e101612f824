/*
 * Saves the editor's controls to the board after the operator confirms. The numbers are checked
 * before the session's record is touched, then the controls are copied into it, and the write runs
 * inside a backed-up change. The list hears of the save only if the write went through.
 */
#include "windows/conference_editor/save.h"

#include <optional>

#include "app/backed_up_change.h"
#include "board/save_conference.h"
#include "host/error.h"
#include "host/number.h"
#include "host/text.h"
#include "texts/operator_texts.h"
#include "windows/conference_editor/names.h"
#include "windows/conference_editor/option_pairs.h"

namespace zembra::windows::conference_editor {
namespace {

struct NumberBox {
  int index;
  std::string_view label;
};

constexpr NumberBox kSecurityLevelBox{kSecurityLevel, "Security Level"};
constexpr NumberBox kDaysToHoldBox{kDaysToHold, "Days to Hold"};
constexpr NumberBox kMaxLinesBox{kMaxLines, "Max Lines"};

toolkit::ControlRef box(app::Session& session, int index) {
  return session.ui.window(kWindow).control(kBox, index);
}

// Trimming comes before cutting, so trimmed blanks do not use up the capacity.
std::string saved_text(std::string_view typed, std::size_t capacity) {
  return host::first_chars(host::trim_blanks(typed), static_cast<int>(capacity));
}

// Reads the box afresh on each call, so a text corrected in between is picked up. The double can
// hold values too large for 16 bits, which lets the range check see them.
double typed_number(app::Session& session, const NumberBox& field) {
  return host::parse_number(box(session, field.index).text());
}

// A value that does not fit its 16-bit field would end the run or be stored
// wrapped; the operator is told which field to correct and nothing is
// written.
std::optional<std::string> out_of_range_field(app::Session& session) {
  for (const NumberBox& field : {kSecurityLevelBox, kDaysToHoldBox, kMaxLinesBox}) {
    double value = typed_number(session, field);
    // Large line counts are lowered to 99 later instead of being refused, so 40000 passes here,
    // while -40000 is still reported.
    if (field.index == kMaxLines && value > 99) value = 99;
    if (!host::fits_int16(value)) return std::string(field.label);
  }
  return std::nullopt;
}

std::int16_t stored_number(app::Session& session, const NumberBox& field) {
  return host::round_to_int16(typed_number(session, field),
                              "editor Save " + std::string(field.label));
}

}  // namespace

void save_shown_conference(app::Session& session) {
  if (session.ui.message_box("ARE YOU SURE?", toolkit::MessageBoxKind::kYesNo, "Double Check") !=
      toolkit::kAnswerYes) {
    return;
  }
  if (std::optional<std::string> field = out_of_range_field(session)) {
    session.ui.message_box(*field +
                               " must be a number from -32768 to 32767.\r"
                               "Nothing was saved.",
                           toolkit::MessageBoxKind::kOk, "Out of Range");
    return;
  }

  // This is a reference, so the setters below change the session's own copy before anything is
  // written.
  board::ConferenceRecord& record = session.shown_record;
  toolkit::WindowRef window = session.ui.window(kWindow);
  // Reading element 0 is enough: if it is not selected, the second choice is stored as false.
  for (const OptionPair& pair : kOptionPairs) {
    (record.*pair.set)(window.control(pair.control, kFirstChoice).selected());
  }
  record.set_description(
      saved_text(box(session, kDescription).text(), board::ConferenceRecord::kDescriptionCapacity));
  record.set_security_level(stored_number(session, kSecurityLevelBox));
  record.set_sf_net_id(
      saved_text(box(session, kSfNetId).text(), board::ConferenceRecord::kSfNetIdCapacity));
  board::CircuitNetEntry entry;
  entry.set_circuitnet_id(
      saved_text(box(session, kCircuitNetId).text(), board::CircuitNetEntry::kIdCapacity));
  record.set_days_to_hold(stored_number(session, kDaysToHoldBox));
  // Must come before stored_number, which reads the box again: 120 becomes "99" in the box and 99
  // in the record. Without it, 40000 would reach the 16-bit rounding.
  if (typed_number(session, kMaxLinesBox) > 99) box(session, kMaxLines).set_text("99");
  record.set_max_lines(stored_number(session, kMaxLinesBox));

  const auto saved = app::backed_up_change(session, "Not Saved", [&] {
    // The conference number comes from the session, not from the Area Number box, which is
    // disabled and is not read back.
    return board::SaveConference(*session.board, session.current_conference, record, entry);
  });
  // An empty result means there is no outcome to report, so the list is not told of a save.
  if (!saved) return;
  // Nothing was written; the run ends on the error as on any other.
  if (saved->result.not_written) throw *saved->result.not_written;
  if (saved->result.in_use) {
    session.ui.message_box(texts::file_in_use_text(*saved->result.in_use) + ".\rNothing was saved.",
                           toolkit::MessageBoxKind::kOk, "Not Saved");
    return;
  }
  app::tell_record(session, saved->record);
  session.links.conference_saved();
}

}  // namespace zembra::windows::conference_editor
