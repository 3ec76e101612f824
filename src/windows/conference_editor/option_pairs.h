/*
 * Ties each option pair in the editor to the getter and setter of its record field. Filling the
 * editor and saving it both loop over this one table, so a setting cannot be shown from one field
 * and stored in another.
 */
#pragma once
// The eight yes/no settings: each option pair of the editor and the record
// field it shows, in the order Save stores them.
#include <array>
#include <string_view>

#include "board/conference_record.h"

namespace zembra::windows::conference_editor {

struct OptionPair {
  std::string_view control;
  // True selects element 0, which for MESS_ACC is ">=" rather than Yes.
  bool (board::ConferenceRecord::*get)() const;
  void (board::ConferenceRecord::*set)(bool);
};

// The size must match the rows: with too few, the remaining entries would hold null member
// pointers, which the loops would call.
inline constexpr std::array<OptionPair, 8> kOptionPairs{{
    {"DEL_TRED", &board::ConferenceRecord::delete_old_thread,
     &board::ConferenceRecord::set_delete_old_thread},
    {"READ_ONLY", &board::ConferenceRecord::read_only, &board::ConferenceRecord::set_read_only},
    {"NET_MAIL", &board::ConferenceRecord::allow_net_route,
     &board::ConferenceRecord::set_allow_net_route},
    {"MARK_SENT", &board::ConferenceRecord::mark_as_sent,
     &board::ConferenceRecord::set_mark_as_sent},
    {"MESS_ACC", &board::ConferenceRecord::message_access,
     &board::ConferenceRecord::set_message_access},
    {"PUBLIC", &board::ConferenceRecord::public_only, &board::ConferenceRecord::set_public_only},
    {"USER_DEL", &board::ConferenceRecord::user_delete, &board::ConferenceRecord::set_user_delete},
    {"PACK_MSG", &board::ConferenceRecord::delete_unreceived,
     &board::ConferenceRecord::set_delete_unreceived},
}};

}  // namespace zembra::windows::conference_editor
