#pragma once
// The eight yes/no settings: each option pair of the editor and the record
// field it shows, in the order Save stores them.
#include <array>
#include <string_view>

#include "data/conference_record.h"

namespace zembra::editor {

struct OptionPair {
  std::string_view control;
  bool (data::ConferenceRecord::*get)() const;
  void (data::ConferenceRecord::*set)(bool);
};

inline constexpr std::array<OptionPair, 8> kOptionPairs{{
    {"DEL_TRED", &data::ConferenceRecord::delete_old_thread,
     &data::ConferenceRecord::set_delete_old_thread},
    {"READ_ONLY", &data::ConferenceRecord::read_only, &data::ConferenceRecord::set_read_only},
    {"NET_MAIL", &data::ConferenceRecord::allow_net_route,
     &data::ConferenceRecord::set_allow_net_route},
    {"MARK_SENT", &data::ConferenceRecord::mark_as_sent, &data::ConferenceRecord::set_mark_as_sent},
    {"MESS_ACC", &data::ConferenceRecord::message_access,
     &data::ConferenceRecord::set_message_access},
    {"PUBLIC", &data::ConferenceRecord::public_only, &data::ConferenceRecord::set_public_only},
    {"USER_DEL", &data::ConferenceRecord::user_delete, &data::ConferenceRecord::set_user_delete},
    {"PACK_MSG", &data::ConferenceRecord::delete_unreceived,
     &data::ConferenceRecord::set_delete_unreceived},
}};

}  // namespace zembra::editor
