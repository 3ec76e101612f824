/*
 * Pins down the text of one conference's line in a list. Each case builds a record, and a
 * CircuitNet entry unless its pointer is null, passes both to build_list_line and compares the
 * whole string. The line is a blank, the number, two blanks, the description padded to 40 and the
 * net id padded to 15; the CircuitNet id follows unpadded.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/list_line.h"

namespace zembra::board {
namespace {

board::ConferenceRecord record_with(std::string_view description, std::string_view sf) {
  board::ConferenceRecord r;
  r.set_description(description);
  r.set_sf_net_id(sf);
  return r;
}

struct LineCase {
  int number;
  std::string description;
  std::string sf;
  const char* circuitnet;  // nullptr: CircuitNet not in use
  std::string expected;
};

class ListLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ListLine, IsBuiltFromNumberNameAndIdentifiers) {
  const LineCase& c = GetParam();
  board::CircuitNetEntry entry;
  // An empty string still gives an entry, which then adds nothing to the line; null passes no
  // entry at all.
  if (c.circuitnet) entry.set_circuitnet_id(c.circuitnet);
  const std::string line =
      build_list_line(c.number, record_with(c.description, c.sf), c.circuitnet ? &entry : nullptr);
  EXPECT_EQ(line, c.expected);
}

const std::string kBlanks33(33, ' ');
const std::string kBlanks12(12, ' ');

INSTANTIATE_TEST_SUITE_P(
    Cases, ListLine,
    ::testing::Values(
        LineCase{3, "General", "GEN", nullptr, " 3  General" + kBlanks33 + "GEN" + kBlanks12},
        LineCase{3, "General", "GEN", "CN-GEN",
                 " 3  General" + kBlanks33 + "GEN" + kBlanks12 + "CN-GEN"},
        LineCase{9, "", "", nullptr, " 9  " + std::string(55, ' ')},
        LineCase{10, "Ten", "T", "",
                 " 10  Ten" + std::string(37, ' ') + "T" + std::string(14, ' ')},
        LineCase{100, std::string(40, 'N'), std::string(15, 'S'), "CCCCCCCCCCCCCCC",
                 " 100  " + std::string(40, 'N') + std::string(15, 'S') + std::string(15, 'C')}));

// For number 3 the length is 1 + 1 + 2 + 40 + 15 = 59. A further digit adds one, and a CircuitNet
// id adds its own length.
TEST(ListLine, LengthsFollowTheNumberWidth) {
  const board::ConferenceRecord r = record_with("General", "GEN");
  EXPECT_EQ(build_list_line(3, r, nullptr).size(), 59u);
  board::CircuitNetEntry entry;
  entry.set_circuitnet_id("ABCDEF");
  EXPECT_EQ(build_list_line(3, r, &entry).size(), 65u);
  EXPECT_EQ(build_list_line(10, r, nullptr).size(), 60u);
  EXPECT_EQ(build_list_line(100, r, nullptr).size(), 61u);
}

TEST(ListLine, ZeroLengthDescriptionGivesFortyBlanks) {
  board::ConferenceRecord r = record_with("Ignored", "X");
  // Only the length byte is cleared: the letters of the old description stay in the record and
  // must not show.
  r.bytes[board::ConferenceRecord::kDescription] = 0;
  EXPECT_EQ(build_list_line(1, r, nullptr).substr(4, 41), std::string(40, ' ') + "X");
}

}  // namespace
}  // namespace zembra::board
