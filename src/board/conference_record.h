/*
 * Lays out one conference as a raw byte array with named offsets and accessors on top. The bytes
 * are the only state, so copying a record copies the on-disk image itself.
 */
#pragma once
// One 128-byte record of SFMCONF.DAT. Always read and written whole, so the
// bytes this program does not interpret (2 and 54..109) travel with it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zembra::board {

struct ConferenceRecord {
  static constexpr std::size_t kSize = 128;
  static constexpr std::size_t kDescriptionCapacity = 40;
  static constexpr std::size_t kSfNetIdCapacity = 15;

  // Offsets of the fields.
  static constexpr std::size_t kSecurityLevel = 0;
  // Byte 3 holds the length and 4 to 43 the characters, so a full text ends just before the flag
  // at 44.
  static constexpr std::size_t kDescription = 3;
  static constexpr std::size_t kMessageAccess = 44;
  static constexpr std::size_t kPublicOnly = 45;
  static constexpr std::size_t kUserDelete = 46;
  static constexpr std::size_t kDeleteUnreceived = 47;
  static constexpr std::size_t kDaysToHold = 48;
  static constexpr std::size_t kDeleteOldThread = 50;
  // A 16-bit value at an odd offset, in bytes 51 and 52; a plain struct would normally be padded
  // here, which offsets into a byte array avoid.
  static constexpr std::size_t kMaxLines = 51;
  static constexpr std::size_t kReadOnly = 53;
  static constexpr std::size_t kAllowNetRoute = 110;
  static constexpr std::size_t kMarkAsSent = 111;
  // The last field: length byte 112 and 15 characters in 113 to 127 fill the 128 bytes exactly.
  static constexpr std::size_t kSfNetId = 112;

  std::array<std::uint8_t, kSize> bytes{};

  std::int16_t security_level() const;
  void set_security_level(std::int16_t v);
  std::string description() const;
  void set_description(std::string_view text);  // cut to 40, blank padded
  bool message_access() const;
  void set_message_access(bool v);
  bool public_only() const;
  void set_public_only(bool v);
  bool user_delete() const;
  void set_user_delete(bool v);
  bool delete_unreceived() const;
  void set_delete_unreceived(bool v);
  std::int16_t days_to_hold() const;
  void set_days_to_hold(std::int16_t v);
  bool delete_old_thread() const;
  void set_delete_old_thread(bool v);
  std::int16_t max_lines() const;
  void set_max_lines(std::int16_t v);
  bool read_only() const;
  void set_read_only(bool v);
  bool allow_net_route() const;
  void set_allow_net_route(bool v);
  bool mark_as_sent() const;
  void set_mark_as_sent(bool v);
  std::string sf_net_id() const;
  void set_sf_net_id(std::string_view text);  // cut to 15, blank padded

  // Compares all 128 bytes, so two records whose fields read alike still differ if an
  // uninterpreted byte does.
  bool operator==(const ConferenceRecord&) const = default;
};

}  // namespace zembra::board
