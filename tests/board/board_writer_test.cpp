// The fixture builder every scenario test stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "board/record_files.h"
#include "mkboard/description.h"
#include "support/temp_dir.h"

namespace zembra::mkboard {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::TempDir;

// Eight lines in, four conferences out: the comment, the two option lines and the empty line add
// none to the list.
TEST(ParseDescription, ReadsConferencesOptionsAndHeaders) {
  const BoardSpec spec = parse_description(
      "# a comment\n"
      "circuitnet off\n"
      "entries 3\n"
      "Ham Radio | SF-HAM | CN.HAM\r\n"
      "\" Leading\" | SF-LEAD | | nohst\n"
      "\n"
      "Bare\n"
      "No Files | SF-NF | CN.NF | nofiles\n");
  EXPECT_FALSE(spec.circuitnet);
  EXPECT_EQ(spec.circuitnet_entries, 3);
  ASSERT_EQ(spec.conferences.size(), 4u);
  EXPECT_EQ(spec.conferences[0].description, "Ham Radio");
  // This line ends in CR LF and the others in LF alone: a CR left on the last field would fail the
  // comparison.
  EXPECT_EQ(spec.conferences[0].circuitnet_id, "CN.HAM");
  // The quotes keep the leading space, while the spaces around each bar are dropped, as "Ham
  // Radio" above shows.
  EXPECT_EQ(spec.conferences[1].description, " Leading");
  EXPECT_FALSE(spec.conferences[1].has_hst);
  EXPECT_EQ(spec.conferences[2].sf_net_id, "");
  EXPECT_FALSE(spec.conferences[3].has_message_files);
  EXPECT_THROW(parse_description("A | B | C | sideways"), std::invalid_argument);
}

TEST(WriteBoard, WritesRecordsEntriesMessageFilesAndPathFile) {
  TempDir dir;
  BoardSpec spec;
  spec.conferences = {{"Alpha", "SF-A", "CN.A"}, {"Beta", "SF-B", "CN.B"}};
  spec.conferences[1].has_hst = false;
  // One entry for two conferences: the table must hold the first conference's and stop there.
  spec.circuitnet_entries = 1;
  write_board(dir.path(), spec);

  board::ConferenceFile conferences(dir.prefix() + "SF/");
  ASSERT_EQ(conferences.count(), 2);
  EXPECT_EQ(conferences.read(2).description(), "Beta");
  EXPECT_NE(conferences.read(1).bytes[2], conferences.read(2).bytes[2]);
  board::CircuitNetTable table(dir.prefix() + "CN/");
  EXPECT_EQ(table.count(), 1);
  EXPECT_EQ(table.read(1).circuitnet_id(), "CN.A");

  // Files are numbered from 1 and the vector from 0, so conferences[0] owns SFMSG01.
  EXPECT_EQ(read_bytes(dir.path() / "MSG" / "SFMSG01.HST"),
            message_file_contents(spec.conferences[0], "HST"));
  EXPECT_TRUE(fs::exists(dir.path() / "MSG" / "SFMSG02.LMR"));
  EXPECT_FALSE(fs::exists(dir.path() / "MSG" / "SFMSG02.HST"));
  // Contents differ between conferences, so a message file that ends up under the wrong number can
  // be told by its bytes.
  EXPECT_NE(message_file_contents(spec.conferences[0], "DAT"),
            message_file_contents(spec.conferences[1], "DAT"));

  const auto lines = path_lines(dir.path(), spec);
  EXPECT_EQ(read_bytes(dir.path() / "ZCONFIG.CFG"),
            lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n");
  EXPECT_EQ(lines[0], dir.prefix() + "SF/");
  // Only the spec changes here; path_lines works from the spec it is given, so the board need not
  // be written again.
  spec.circuitnet = false;
  EXPECT_EQ(path_lines(dir.path(), spec)[2], "NONE");
}

TEST(DemoBoard, HasTheAwkwardCasesTheDemonstrationNeeds) {
  const BoardSpec spec = demo_board();
  const auto& c = spec.conferences;
  EXPECT_GE(c.size(), 35u);
  EXPECT_TRUE(spec.circuitnet);
  auto any = [&](auto predicate) { return std::any_of(c.begin(), c.end(), predicate); };
  EXPECT_TRUE(any([](const ConferenceSpec& x) { return x.description.front() == ' '; }));
  EXPECT_TRUE(any([](const ConferenceSpec& x) {
    // islower is undefined for a negative char, which a byte above 127 can be; the cast keeps it
    // in range.
    return std::islower(static_cast<unsigned char>(x.description.front())) != 0;
  }));
  EXPECT_TRUE(any([](const ConferenceSpec& x) { return !x.has_hst; }));
  EXPECT_TRUE(any([](const ConferenceSpec& x) {
    return x.description.find('\x1B') != std::string::npos &&
           x.description.find('\x07') != std::string::npos;
  }));
  // Counts pairs, not names: three equal descriptions would make 3 pairs, so 1 means a single name
  // held by exactly two conferences.
  int equal_pairs = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    EXPECT_LE(c[i].description.size(), 40u);
    for (std::size_t j = i + 1; j < c.size(); ++j) {
      if (c[i].description == c[j].description) ++equal_pairs;
    }
  }
  EXPECT_EQ(equal_pairs, 1);
  // A board already in order would give a sort nothing to move.
  EXPECT_FALSE(std::is_sorted(c.begin(), c.end(), [](const auto& a, const auto& b) {
    return a.description < b.description;
  }));
}

}  // namespace
}  // namespace zembra::mkboard
