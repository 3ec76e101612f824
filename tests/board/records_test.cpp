/*
 * Holds the two fixed-size records, and the files that store them, to their byte layout. A
 * conference record takes 128 bytes and a CircuitNet entry 16; both keep text as a length byte
 * followed by a blank-padded field. The record tests go between raw bytes and accessors, so a
 * getter and setter that agree on a wrong offset still fail. The file tests work in a temporary
 * directory and look at what lands on disk.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "board/circuitnet_entry.h"
#include "board/conference_record.h"
#include "board/record_files.h"
#include "host/error.h"
#include "support/temp_dir.h"

namespace zembra::board {
namespace {

using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

TEST(ConferenceRecord, DescriptionTakesMinOfLengthAndCapacity) {
  struct Case {
    std::uint8_t length;
    // A length byte may claim more than the field holds: 41, 200 and 255 all give the 40
    // characters of the field, never bytes of the fields behind it.
    std::size_t expected_size;
  } cases[] = {{0, 0}, {7, 7}, {40, 40}, {41, 40}, {200, 40}, {255, 40}};
  for (const auto& c : cases) {
    ConferenceRecord r;
    for (std::size_t i = 0; i < 40; ++i) r.bytes[4 + i] = static_cast<std::uint8_t>('A' + i % 26);
    r.bytes[3] = c.length;
    const std::string text = r.description();
    EXPECT_EQ(text.size(), c.expected_size) << int{c.length};
    EXPECT_EQ(text, std::string(reinterpret_cast<const char*>(&r.bytes[4]), c.expected_size));
  }
}

TEST(ConferenceRecord, TextPutStoresLengthCharactersAndBlanks) {
  ConferenceRecord r;
  // The filler shows which bytes a put touches: the description may change only 3 to 43, the net
  // id only 112 to 127.
  r.bytes.fill(0xEE);
  r.set_description("Ham Radio");
  EXPECT_EQ(r.bytes[3], 9);
  EXPECT_EQ(std::string(r.bytes.begin() + 4, r.bytes.begin() + 44),
            "Ham Radio" + std::string(31, ' '));
  // Twenty letters are cut to the field's 15, and the length byte stores 15, not 20.
  r.set_sf_net_id("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(r.bytes[112], 15);
  EXPECT_EQ(r.sf_net_id(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(r.bytes[2], 0xEE);
  for (std::size_t k = 54; k < 110; ++k) EXPECT_EQ(r.bytes[k], 0xEE) << k;
}

TEST(ConferenceRecord, IntegersAreLittleEndianAtUnalignedOffsets) {
  ConferenceRecord r;
  // Low byte first: 0x2C + 0x01 * 256 = 44 + 256 = 300.
  r.bytes[51] = 0x2C;
  r.bytes[52] = 0x01;
  EXPECT_EQ(r.max_lines(), 300);
  // The integers are signed, so two bytes of 0xFF read as -1 and not 65535.
  r.bytes[48] = 0xFF;
  r.bytes[49] = 0xFF;
  EXPECT_EQ(r.days_to_hold(), -1);
  r.set_security_level(-32768);
  EXPECT_EQ(r.bytes[0], 0x00);
  EXPECT_EQ(r.bytes[1], 0x80);
  EXPECT_EQ(r.security_level(), -32768);
}

TEST(ConferenceRecord, OnlyTheByteOneIsASetFlagAndPutWritesZeroOrOne) {
  using Get = bool (ConferenceRecord::*)() const;
  using Set = void (ConferenceRecord::*)(bool);
  struct Flag {
    std::size_t offset;
    Get get;
    Set set;
  } flags[] = {
      {44, &ConferenceRecord::message_access, &ConferenceRecord::set_message_access},
      {45, &ConferenceRecord::public_only, &ConferenceRecord::set_public_only},
      {46, &ConferenceRecord::user_delete, &ConferenceRecord::set_user_delete},
      {47, &ConferenceRecord::delete_unreceived, &ConferenceRecord::set_delete_unreceived},
      {50, &ConferenceRecord::delete_old_thread, &ConferenceRecord::set_delete_old_thread},
      {53, &ConferenceRecord::read_only, &ConferenceRecord::set_read_only},
      {110, &ConferenceRecord::allow_net_route, &ConferenceRecord::set_allow_net_route},
      {111, &ConferenceRecord::mark_as_sent, &ConferenceRecord::set_mark_as_sent},
  };
  for (const auto& f : flags) {
    ConferenceRecord r;
    for (std::uint8_t value : {0, 2, 0xFF}) {
      r.bytes[f.offset] = value;
      EXPECT_FALSE((r.*f.get)()) << f.offset << " holding " << int{value};
    }
    r.bytes[f.offset] = 1;
    EXPECT_TRUE((r.*f.get)()) << f.offset;
    // Starting from 2 shows that putting false writes a real zero, since 2 would already read as
    // false.
    r.bytes[f.offset] = 2;
    (r.*f.set)(false);
    EXPECT_EQ(r.bytes[f.offset], 0) << f.offset;
    (r.*f.set)(true);
    EXPECT_EQ(r.bytes[f.offset], 1) << f.offset;
  }
}

TEST(CircuitNetEntry, LengthByteAboveCapacityGivesAllFifteen) {
  CircuitNetEntry e;
  for (std::size_t i = 1; i < 16; ++i) e.bytes[i] = static_cast<std::uint8_t>('a' + i);
  // The length byte claims 20, but the entry has only 15 bytes after it.
  e.bytes[0] = 20;
  EXPECT_EQ(e.circuitnet_id().size(), 15u);
  e.bytes[0] = 0;
  EXPECT_EQ(e.circuitnet_id(), "");
  e.set_circuitnet_id("CN.HAM");
  EXPECT_EQ(e.bytes[0], 6);
  EXPECT_EQ(std::string(e.bytes.begin() + 1, e.bytes.end()), "CN.HAM" + std::string(9, ' '));
}

TEST(ConferenceFile, RecordNLiesAtNMinusOneTimes128) {
  TempDir dir;
  // 300 bytes are two whole records and 44 bytes of a third. The values run up from 0 and wrap at
  // 256, so a byte's value tells its offset.
  std::string bytes(300, '\0');
  std::iota(bytes.begin(), bytes.end(), 0);
  write_bytes(dir.path() / "SFMCONF.DAT", bytes);
  ConferenceFile file(dir.prefix());
  EXPECT_EQ(file.count(), 2);
  EXPECT_EQ(file.read(2).bytes[0], 128);
  // Record 3 starts at 256, so its byte 43 is the file's last, at offset 299. A read past the end
  // gives zeros, whether part of the record or the whole of it is missing.
  EXPECT_EQ(file.read(3).bytes[43], static_cast<std::uint8_t>(299));
  EXPECT_EQ(file.read(3).bytes[44], 0);
  EXPECT_EQ(file.read(9), ConferenceRecord{});

  ConferenceRecord r;
  r.bytes.fill(0x5A);
  // Record 4 starts at 3 * 128 = 384, past the end: the write grows the file to 512 and leaves the
  // first 300 bytes as they were.
  file.write(4, r);
  const std::string after = read_bytes(dir.path() / "SFMCONF.DAT");
  ASSERT_EQ(after.size(), 512u);
  EXPECT_EQ(after.substr(0, 300), bytes);
  EXPECT_EQ(after.substr(384), std::string(128, '\x5A'));
}

TEST(ConferenceFile, TheDirectoryIsAPlainPrefix) {
  TempDir dir;
  // No separator is put between directory and name, so the caller must supply the trailing slash.
  // Opening also creates a file that is not there, but not its directory.
  ConferenceFile file(dir.prefix() + "X");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "XSFMCONF.DAT"));
  EXPECT_THROW(ConferenceFile(dir.prefix() + "MISSING/"), host::RuntimeError);
}

TEST(CircuitNetTable, EntryNLiesAtNMinusOneTimes16AndZerosPastTheEnd) {
  TempDir dir;
  CircuitNetTable table(dir.prefix());
  CircuitNetEntry e;
  e.set_circuitnet_id("CN.TWELVE");
  // Writing entry 12 to an empty table makes it 12 * 16 = 192 bytes long, so the count becomes 12
  // although only one entry was put.
  table.write(12, e);
  EXPECT_EQ(table.count(), 12);
  EXPECT_EQ(read_bytes(dir.path() / "CNCONFS.CFG").size(), 192u);
  EXPECT_EQ(table.read(12).circuitnet_id(), "CN.TWELVE");
  EXPECT_EQ(table.read(13), CircuitNetEntry{});
  EXPECT_EQ(table.read(13).circuitnet_id(), "");
}

}  // namespace
}  // namespace zembra::board
