/*
 * Writes the editor window's contents back to the board files after the operator agrees. The three
 * numbers are checked before the session's record is touched, so a refusal leaves both the record
 * and the files as they were. Then the fields are copied from the controls into the record, the
 * files are written and the list is rebuilt.
 */
#include "editor/save.h"

#include <optional>

#include "editor/option_pairs.h"
#include "host/number.h"
#include "host/text.h"
#include "list/all.h"

namespace zembra::editor {
namespace {

// The index finds the box within SF_DATA; the label names the field to the operator and in the
// text passed to the conversion.
struct NumberBox {
  int index;
  std::string_view label;
};

constexpr NumberBox kSecurityLevel{101, "Security Level"};
constexpr NumberBox kDaysToHold{2, "Days to Hold"};
constexpr NumberBox kMaxLines{3, "Max Lines"};

toolkit::ControlRef box(shell::Session& session, int index) {
  return session.ui.window("Main").control("SF_DATA", index);
}

std::string saved_text(std::string_view typed, std::size_t capacity) {
  // Blanks are trimmed before the cut, so those removed do not use up the field's capacity.
  return host::first_chars(host::trim_blanks(typed), static_cast<int>(capacity));
}

double typed_number(shell::Session& session, const NumberBox& field) {
  return host::parse_number(box(session, field.index).text());
}

// A value that does not fit its 16-bit field would end the run or be stored
// wrapped; the operator is told which field to correct and nothing is
// written.
std::optional<std::string> out_of_range_field(shell::Session& session) {
  for (const NumberBox& field : {kSecurityLevel, kDaysToHold, kMaxLines}) {
    double value = typed_number(session, field);
    // Capped as the save itself does it: 40000 passes as Max Lines because it is stored as 99,
    // while 40000 Days to Hold is refused.
    if (field.index == kMaxLines.index && value > 99) value = 99;
    if (!host::fits_int16(value)) return std::string(field.label);
  }
  return std::nullopt;
}

std::int16_t stored_number(shell::Session& session, const NumberBox& field) {
  // The box is parsed afresh here, so its text must still be what out_of_range_field accepted, or
  // a capped Max Lines.
  return host::round_to_int16(typed_number(session, field),
                              "editor Save " + std::string(field.label));
}

}  // namespace

void save_shown_conference(shell::Session& session) {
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

  // A reference, so the setters below change the session's own copy, and fields without a control
  // keep the values read from the file.
  data::ConferenceRecord& record = session.shown_record;
  toolkit::WindowRef window = session.ui.window("Main");
  for (const OptionPair& pair : kOptionPairs) {
    (record.*pair.set)(window.control(pair.control, 0).selected());
  }
  record.set_description(
      saved_text(box(session, 100).text(), data::ConferenceRecord::kDescriptionCapacity));
  record.set_security_level(stored_number(session, kSecurityLevel));
  record.set_sf_net_id(
      saved_text(box(session, 0).text(), data::ConferenceRecord::kSfNetIdCapacity));
  data::CircuitNetEntry entry;
  entry.set_circuitnet_id(saved_text(box(session, 1).text(), data::CircuitNetEntry::kIdCapacity));
  record.set_days_to_hold(stored_number(session, kDaysToHold));
  // This has to come before stored_number, which reads the box again: a typed 150 becomes "99" on
  // screen and 99 in the record.
  if (typed_number(session, kMaxLines) > 99) box(session, kMaxLines.index).set_text("99");
  record.set_max_lines(stored_number(session, kMaxLines));

  session.conference_file->write(session.current_conference, record);
  // The CircuitNet box is read either way, but its entry is dropped when the table is not in use.
  if (session.circuitnet_in_use) {
    session.circuitnet_table->write(session.current_conference, entry);
  }
  list::RebuildList(session);
}

}  // namespace zembra::editor
