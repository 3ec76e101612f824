// The power-loss model itself: a write longer than a sector that a cut
// reaches part-way keeps only its first bytes; the rest of the file is as
// it was. Kept files (a log line, a folder made) are lost or kept by the
// same rules as the board's files.
#include "support/power_loss.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "host/kept_files.h"
#include "host/record_file.h"
#include "support/temp_dir.h"

namespace zembra::host {
namespace {

using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class PowerLossModel : public ::testing::Test {
 protected:
  ~PowerLossModel() override { power_loss::stop(); }
  TempDir dir;
};

TEST_F(PowerLossModel, ATornWriteKeepsTheBytesBeforeTheCutAndNoMore) {
  const std::string old_bytes(2048, 'o');
  const std::string new_bytes(2048, 'n');
  struct Case {
    std::size_t kept;
  } cases[] = {{0}, {power_loss::kSectorSize}, {1000}, {1536}, {2048}};
  for (const Case& c : cases) {
    write_bytes(dir.path() / "SFMCONF.DAT", old_bytes);
    RecordFile file(dir.prefix() + "SFMCONF.DAT", 2048);
    power_loss::start();
    file.write(1, bytes_of(new_bytes));
    EXPECT_EQ(power_loss::tearable_writes(), 1);
    power_loss::Loss loss;
    loss.torn_write = 0;
    loss.torn_kept = c.kept;
    EXPECT_EQ(power_loss::cut_power(loss), 1);
    power_loss::stop();
    EXPECT_EQ(read_bytes(dir.path() / "SFMCONF.DAT"),
              new_bytes.substr(0, c.kept) + old_bytes.substr(c.kept))
        << c.kept;
  }
}

TEST_F(PowerLossModel, ATornWritePastTheEndLeavesTheFileAsLongAsWhatReachedIt) {
  write_bytes(dir.path() / "SFMCONF.DAT", std::string(512, 'o'));
  RecordFile file(dir.prefix() + "SFMCONF.DAT", 1024);
  power_loss::start();
  file.write(1, bytes_of(std::string(1024, 'n')));
  power_loss::Loss loss;
  loss.torn_write = 0;
  loss.torn_kept = 700;
  power_loss::cut_power(loss);
  EXPECT_EQ(read_bytes(dir.path() / "SFMCONF.DAT"), std::string(700, 'n'));
}

TEST_F(PowerLossModel, ASyncedWriteAndOneOfASectorCannotTear) {
  write_bytes(dir.path() / "A.DAT", std::string(2048, 'o'));
  write_bytes(dir.path() / "B.DAT", std::string(512, 'o'));
  RecordFile a(dir.prefix() + "A.DAT", 2048);
  RecordFile b(dir.prefix() + "B.DAT", 512);
  power_loss::start();
  a.write(1, bytes_of(std::string(2048, 'n')));
  a.sync();
  b.write(1, bytes_of(std::string(512, 'n')));
  EXPECT_EQ(power_loss::tearable_writes(), 0);
}

TEST_F(PowerLossModel, ASyncedLogLineStaysAndAFolderNotYetDurableIsLost) {
  std::filesystem::create_directories(dir.path() / "SF");
  const KeptDirectory spitfire(dir.prefix() + "SF/");
  bool created = false;
  AppendFile log = spitfire.open_append("ZEMBRA.LOG", &created);
  log.append("first\r\n");
  spitfire.sync();
  power_loss::start();
  // The line is synced with the log itself; the folder's name is not yet
  // durable.
  (void)spitfire.subdirectory("ZEMBRA.BAK", /*create=*/true);
  log.append("second\r\n");
  EXPECT_EQ(power_loss::pending_dir_ops(), 1);
  power_loss::Loss loss;
  loss.dir_ops_kept = 0;
  power_loss::cut_power(loss);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "SF" / "ZEMBRA.BAK"));
  EXPECT_EQ(read_bytes(dir.path() / "SF" / "ZEMBRA.LOG"), "first\r\nsecond\r\n");
}

}  // namespace
}  // namespace zembra::host
