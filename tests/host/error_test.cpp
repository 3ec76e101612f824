/*
 * Pins the text of a RuntimeError: the message for its code, then " in ", then the place given,
 * with a number to go with it.
 */
#include "host/error.h"

#include <gtest/gtest.h>

#include <string>

namespace zembra::host {
namespace {

TEST(RuntimeError, SaysTheMessageAndWhereItHappened) {
  const RuntimeError error(Err::kPathNotFound, "open C:\\SF\\SFMCONF.DAT");
  EXPECT_EQ(error.number(), 76);
  EXPECT_EQ(error.message(), "Path not found");
  EXPECT_STREQ(error.what(), "Path not found in open C:\\SF\\SFMCONF.DAT");
}

// The cut text ends in "..." and stays under 300 bytes, however long the place is.
TEST(RuntimeError, AVeryLongWhereIsCut) {
  const RuntimeError error(Err::kPathFileAccessError, "open " + std::string(100000, 'x'));
  EXPECT_LT(std::string(error.what()).size(), 300u);
  EXPECT_TRUE(std::string(error.what()).ends_with("..."));
}

}  // namespace
}  // namespace zembra::host
