// Holding a change's files against other programs: a host without share
// modes is asked once and then left alone, a file another program has open
// is not held, and what was held is given back when the set goes.
#include "host/held_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/error.h"
#include "support/temp_dir.h"

namespace zembra::host {
namespace {

// The host's answers, as the test sets them: a handle from 1001 on for each
// file held, or kNoHandle throughout for a host that holds nothing.
struct Answers {
  bool holds_nothing = false;
  std::string busy;     // the name another program has open
  std::string missing;  // a name with nothing under it
  std::string refused;  // a name this user may not hold
  SysError other = SysError::kNone;
  int asked = 0;
  Handle next = 1001;
  std::vector<Handle> closed;
};
Answers answers;
const SystemCalls* underneath = nullptr;

SysError hold(Handle, const char* name, Handle* held) {
  ++answers.asked;
  if (answers.other != SysError::kNone) return answers.other;
  if (name == answers.busy) return SysError::kBusy;
  if (name == answers.missing) return SysError::kNotFound;
  if (name == answers.refused) return SysError::kRefused;
  *held = answers.holds_nothing ? kNoHandle : answers.next++;
  return SysError::kNone;
}

SysError close(Handle file) {
  if (file > 1000 && file < 2000) {
    answers.closed.push_back(file);
    return SysError::kNone;
  }
  return underneath->close(file);
}

class HeldFilesOnAHost : public ::testing::Test {
 protected:
  void SetUp() override {
    answers = {};
    static SystemCalls table;
    table = system_calls();
    table.hold = hold;
    table.close = close;
    underneath = &use_system_calls(table);
    for (const char* name : {"SFMSG1.DAT", "SFMSG1.PTR", "SFMSG2.DAT"}) {
      testing::write_bytes(dir_.path() / name, name);
    }
  }
  void TearDown() override { use_system_calls(*underneath); }
  std::string path(const char* name) const { return dir_.prefix() + name; }

  testing::TempDir dir_;
};

TEST_F(HeldFilesOnAHost, AHostThatHoldsNothingIsAskedOnce) {
  answers.holds_nothing = true;
  DirectoryIndex names(dir_.prefix());
  HeldFiles held;
  for (const char* name : {"SFMSG1.DAT", "SFMSG1.PTR", "SFMSG2.DAT"}) {
    EXPECT_TRUE(held.hold(names, path(name)));
  }
  EXPECT_EQ(answers.asked, 1);
}

// Nothing there, or a file this user may not hold, is left to the change's
// own calls, as without the hold.
TEST_F(HeldFilesOnAHost, AFileAnotherProgramHasOpenIsNotHeldAndWhatWasHeldIsGivenBack) {
  answers.busy = "SFMSG1.PTR";
  answers.missing = "SFMSG2.DAT";
  answers.refused = "SFMSG2.PTR";
  DirectoryIndex names(dir_.prefix());
  {
    HeldFiles held;
    EXPECT_TRUE(held.hold(names, path("SFMSG1.DAT")));
    EXPECT_FALSE(held.hold(names, path("SFMSG1.PTR")));
    EXPECT_TRUE(held.hold(names, path("SFMSG2.DAT")));
    EXPECT_TRUE(held.hold(names, path("SFMSG2.PTR")));
    EXPECT_TRUE(answers.closed.empty());
  }
  EXPECT_EQ(answers.asked, 4);
  EXPECT_EQ(answers.closed, std::vector<Handle>{1001});
}

TEST_F(HeldFilesOnAHost, AnyOtherFailureIsRaised) {
  answers.other = SysError::kIO;
  DirectoryIndex names(dir_.prefix());
  HeldFiles held;
  EXPECT_THROW(held.hold(names, path("SFMSG1.DAT")), RuntimeError);
}

}  // namespace
}  // namespace zembra::host
