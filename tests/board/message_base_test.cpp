/*
 * Checks that a conference number is written with at least two digits and that the message file
 * names are built from that text.
 */
#include "board/message_base.h"

#include <gtest/gtest.h>

namespace zembra::board {
namespace {

TEST(MessageBase, NumberTextPutsAZeroBeforeASingleDigit) {
  const std::pair<int, std::string> cases[] = {{1, "01"}, {9, "09"}, {10, "10"}, {100, "100"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(number_text(number), text);
  EXPECT_EQ(message_file_name(3, ".LMR"), "SFMSG03.LMR");
  EXPECT_EQ(message_file_name(305, ".DAT"), "SFMSG305.DAT");
}

}  // namespace
}  // namespace zembra::board
