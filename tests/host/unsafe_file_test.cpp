// A name somebody else could have put in the way is refused in one shape,
// from Zembra's own files beside the board's and from the board's files
// alike: why, the name, and a permission error for whoever only tells it.
#include "host/unsafe_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "host/kept_files.h"
#include "host/record_file.h"
#include "support/temp_dir.h"

namespace zembra::host {
namespace {

using testing::TempDir;
using testing::write_bytes;

// Each case plants something under NAME in its own directory, then uses that name through
// KeptDirectory and expects an UnsafeFile with the matching reason.
TEST(UnsafeFile, AKeptFileInTheWayIsRefusedWithWhyAndItsName) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> plant;
    std::function<void(const KeptDirectory&)> use;
    Distrust why;
  } cases[] = {
      {"a link to read",
       [](const std::filesystem::path& d) {
         write_bytes(d / "elsewhere", "x");
         std::filesystem::create_symlink(d / "elsewhere", d / "NAME");
       },
       [](const KeptDirectory& k) { (void)k.read_file("NAME"); }, Distrust::kLink},
      {"a second name of a file",
       [](const std::filesystem::path& d) {
         write_bytes(d / "elsewhere", "x");
         // A hard link is an ordinary file to look at; only its link count gives it away. It is
         // reported with the same reason as a symbolic link.
         std::filesystem::create_hard_link(d / "elsewhere", d / "NAME");
       },
       [](const KeptDirectory& k) { (void)k.read_file("NAME"); }, Distrust::kLink},
      {"a folder where a file is kept",
       [](const std::filesystem::path& d) { std::filesystem::create_directory(d / "NAME"); },
       [](const KeptDirectory& k) { (void)k.read_file("NAME"); }, Distrust::kWrongType},
      {"a file where a folder is kept",
       [](const std::filesystem::path& d) { write_bytes(d / "NAME", "x"); },
       [](const KeptDirectory& k) { (void)k.subdirectory("NAME", /*create=*/true); },
       Distrust::kWrongType},
      {"another user's file",
       [](const std::filesystem::path& d) {
         write_bytes(d / "NAME", "x");
         // Giving a file away needs root. ASSERT_EQ returns from this lambda only, not from the
         // test.
         ASSERT_EQ(chown((d / "NAME").c_str(), 65534, 65534), 0);
       },
       [](const KeptDirectory& k) { (void)k.read_file("NAME"); }, Distrust::kNotOwned},
  };
  for (const Case& c : cases) {
    // Adds the case's description to a failure inside the loop, since the cases share the same
    // checks.
    SCOPED_TRACE(c.what);
    const TempDir dir;
    c.plant(dir.path());
    const KeptDirectory kept(dir.prefix());
    try {
      c.use(kept);
      // Reached only when the planted name was accepted.
      ADD_FAILURE() << "used";
    } catch (const UnsafeFile& refused) {
      EXPECT_EQ(refused.why, c.why);
      // The path reported is the one asked for, even where NAME is a link to elsewhere.
      EXPECT_EQ(refused.dos_path, dir.prefix() + "NAME");
      EXPECT_EQ(refused.code(), Err::kPermissionDenied);
    }
  }
}

// Opening a record file as our own existing one applies the same ownership rule as the kept files,
// and the message names the operation, the path and the owner's id.
TEST(UnsafeFile, AStrangersFileOfOursIsRefusedInTheSameShape) {
  const TempDir dir;
  // Four bytes are exactly one record of the size given below, so the length offers no other
  // reason to refuse.
  write_bytes(dir.path() / "OWN.DAT", std::string(4, 'x'));
  ASSERT_EQ(chown((dir.path() / "OWN.DAT").c_str(), 65534, 65534), 0);
  try {
    const RecordFile own(dir.prefix() + "OWN.DAT", 4, Intent::kOwnExisting);
    ADD_FAILURE() << "used";
  } catch (const UnsafeFile& refused) {
    EXPECT_EQ(refused.why, Distrust::kNotOwned);
    EXPECT_EQ(std::string(refused.what()),
              "Permission denied in open " + dir.prefix() + "OWN.DAT: it belongs to user 65534");
  }
}

}  // namespace
}  // namespace zembra::host
