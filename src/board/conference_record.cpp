/*
 * Gives typed access to the fields of one conference record. Every getter decodes straight from
 * the shared byte array and every setter encodes straight back into it, so no decoded copy can go
 * stale and bytes outside the field being set keep their values. Nothing reaches the disk from
 * here.
 */
#include "board/conference_record.h"

#include "board/fields.h"

namespace zembra::board {

using R = ConferenceRecord;

// Signed and unchecked: a negative level in the record comes back negative, and any range check
// falls to the caller.
std::int16_t R::security_level() const {
  return get_int16(bytes, kSecurityLevel);
}
void R::set_security_level(std::int16_t v) {
  put_int16(bytes, kSecurityLevel, v);
}

std::string R::description() const {
  return get_text(bytes, kDescription, kDescriptionCapacity);
}
// A text shorter than the last one leaves no trace of it, since the rest of the 40 characters is
// blanked.
void R::set_description(std::string_view text) {
  put_text(bytes, kDescription, kDescriptionCapacity, text);
}

// A byte other than 1 reads as false, and setting the flag then rewrites that byte as 0 or 1.
bool R::message_access() const {
  return get_flag(bytes, kMessageAccess);
}
void R::set_message_access(bool v) {
  put_flag(bytes, kMessageAccess, v);
}
bool R::public_only() const {
  return get_flag(bytes, kPublicOnly);
}
void R::set_public_only(bool v) {
  put_flag(bytes, kPublicOnly, v);
}
bool R::user_delete() const {
  return get_flag(bytes, kUserDelete);
}
void R::set_user_delete(bool v) {
  put_flag(bytes, kUserDelete, v);
}
bool R::delete_unreceived() const {
  return get_flag(bytes, kDeleteUnreceived);
}
void R::set_delete_unreceived(bool v) {
  put_flag(bytes, kDeleteUnreceived, v);
}

std::int16_t R::days_to_hold() const {
  return get_int16(bytes, kDaysToHold);
}
void R::set_days_to_hold(std::int16_t v) {
  put_int16(bytes, kDaysToHold, v);
}

bool R::delete_old_thread() const {
  return get_flag(bytes, kDeleteOldThread);
}
void R::set_delete_old_thread(bool v) {
  put_flag(bytes, kDeleteOldThread, v);
}

std::int16_t R::max_lines() const {
  return get_int16(bytes, kMaxLines);
}
void R::set_max_lines(std::int16_t v) {
  put_int16(bytes, kMaxLines, v);
}

bool R::read_only() const {
  return get_flag(bytes, kReadOnly);
}
void R::set_read_only(bool v) {
  put_flag(bytes, kReadOnly, v);
}
bool R::allow_net_route() const {
  return get_flag(bytes, kAllowNetRoute);
}
void R::set_allow_net_route(bool v) {
  put_flag(bytes, kAllowNetRoute, v);
}
bool R::mark_as_sent() const {
  return get_flag(bytes, kMarkAsSent);
}
void R::set_mark_as_sent(bool v) {
  put_flag(bytes, kMarkAsSent, v);
}

std::string R::sf_net_id() const {
  return get_text(bytes, kSfNetId, kSfNetIdCapacity);
}
void R::set_sf_net_id(std::string_view text) {
  put_text(bytes, kSfNetId, kSfNetIdCapacity, text);
}

}  // namespace zembra::board
