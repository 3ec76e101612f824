/*
 * Checks the planted faults that other host tests rely on. A test arms one operation with a call
 * number and an error, then makes real file calls and looks at the error, the files left on disk
 * and the counter for that operation. The plan and counters are shared state, so a test has to arm
 * before the calls it wants counted.
 */
#include "support/faults.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "error_matchers.h"
#include "host/dos_path.h"
#include "host/record_file.h"
#include "support/temp_dir.h"

namespace zembra::host {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::write_bytes;

class FaultSeam : public ::testing::Test {
 protected:
  // Runs even when a test stops early, so an armed fault cannot reach the next test.
  ~FaultSeam() override { disarm_faults(); }
  TempDir dir;
};

TEST_F(FaultSeam, TheNthRenameFailsWithThePlannedErrorAndChangesNothing) {
  for (const char* name : {"A", "B", "C"}) write_bytes(dir.path() / name, name);
  arm_fault({FaultOp::kRename, 2, Err::kPermissionDenied});
  rename_file(dir.prefix() + "A", dir.prefix() + "A2");
  EXPECT_RUNTIME_ERROR(rename_file(dir.prefix() + "B", dir.prefix() + "B2"),
                       Err::kPermissionDenied);
  EXPECT_TRUE(fs::exists(dir.path() / "B"));
  EXPECT_FALSE(fs::exists(dir.path() / "B2"));
  rename_file(dir.prefix() + "C", dir.prefix() + "C2");
  // The failed call is counted too, and the third rename succeeds because the fault fired only on
  // the second.
  EXPECT_EQ(fault_counter(FaultOp::kRename), 3);
  EXPECT_EQ(fault_counter(FaultOp::kWrite), 0);
}

TEST_F(FaultSeam, TheNthRecordWriteFailsAndLeavesTheFileAlone) {
  RecordFile file(dir.prefix() + "SFMCONF.DAT", 16);
  arm_fault({FaultOp::kWrite, 3, Err::kDiskFull});
  const std::vector<std::uint8_t> record(16, 7);
  file.write(1, record);
  file.write(2, record);
  EXPECT_RUNTIME_ERROR(file.write(3, record), Err::kDiskFull);
  EXPECT_EQ(file.record_count(), 2);
  file.write(3, record);
  // Two good writes, the failed one and its repeat make 4. The repeat of record 3 works because
  // the count has moved past the planned call.
  EXPECT_EQ(fault_counter(FaultOp::kWrite), 4);
}

TEST_F(FaultSeam, SyncsAreCountedAndCanFail) {
  RecordFile file(dir.prefix() + "SFMCONF.DAT", 16);
  arm_fault({FaultOp::kSync, 2, Err::kDeviceIOError});
  file.sync();
  // Syncing a file and syncing a directory share one counter, so this is call 2 and takes the
  // fault.
  EXPECT_RUNTIME_ERROR(sync_directory_of(dir.prefix() + "SFMCONF.DAT"), Err::kDeviceIOError);
  EXPECT_EQ(fault_counter(FaultOp::kSync), 2);
}

TEST_F(FaultSeam, ArmingStartsTheCountAfreshAndZeroNeverFires) {
  write_bytes(dir.path() / "A", "a");
  rename_file(dir.prefix() + "A", dir.prefix() + "B");
  // Calls are counted from 1, so a planned call number of 0 is not reached. The rename made before
  // arming is not in the count.
  arm_fault({FaultOp::kRename, 0, Err::kDeviceIOError});
  EXPECT_EQ(fault_counter(FaultOp::kRename), 0);
  rename_file(dir.prefix() + "B", dir.prefix() + "C");
  EXPECT_EQ(fault_counter(FaultOp::kRename), 1);
}

}  // namespace
}  // namespace zembra::host
