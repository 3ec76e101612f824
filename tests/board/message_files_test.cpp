// The reports' one pass over the listing finds each conference's message
// files exactly as a lookup of each name does.
#include "board/message_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "board/message_base.h"
#include "host/dos_path.h"
#include "support/temp_dir.h"

namespace zembra::board {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::write_bytes;

TEST(MessageFiles, OnePassFindsWhatEachLookupFinds) {
  TempDir dir;
  // Conference 1: three spellings, the exact one among them. 2: two
  // spellings, neither exact, the first in byte order a directory. 3: a
  // link to a file and one with trailing blanks. 4: dot-file and names that
  // are not the conference's (no leading zero, one too many).
  for (const char* name : {"sfmsg01.dat", "SFMSG01.DAT", "Sfmsg01.Dat", "sfmsg02.ptr",
                           "SFMSG03.IDX ", "SFMSG04.LMR", "SFMSG4.HST", "SFMSG004.HST"}) {
    write_bytes(dir.path() / name, name);
  }
  fs::create_directory(dir.path() / "SfMsg02.PTR");
  fs::create_symlink("SFMSG01.DAT", dir.path() / "SFMSG03.DAT");
  fs::create_symlink("GONE", dir.path() / "SFMSG03.PTR");
  host::DirectoryIndex names(dir.prefix());
  const std::vector<MessageFiles> found = find_message_files_of_all(names, 4);
  ASSERT_EQ(found.size(), 4u);
  for (int n = 1; n <= 4; ++n) {
    for (std::size_t e = 0; e < kExtensions.size(); ++e) {
      const std::string path = dir.prefix() + message_file_name(n, kExtensions[e]);
      const auto& file = found[static_cast<std::size_t>(n - 1)][e];
      EXPECT_EQ(file.has_value(), host::file_exists(path)) << path;
      if (file) {
        EXPECT_EQ(dir.prefix() + std::string(names.host_name(*file)), host::resolve_host_path(path))
            << path;
      }
    }
  }
}

TEST(MessageFiles, OnlyTheNumberTextsSpellingIsAConferencesName) {
  struct Case {
    const char* key;
    int conference;  // 0: no conference's
    std::size_t extension;
  } cases[] = {{"SFMSG01.DAT", 1, 0}, {"SFMSG10.HST", 10, 4}, {"SFMSG999.LMR", 999, 3},
               {"SFMSG1.DAT", 0, 0},  {"SFMSG001.DAT", 0, 0}, {"SFMSG00.DAT", 0, 0},
               {"SFMSG01.TXT", 0, 0}, {"SFMSG-1.DAT", 0, 0},  {"SFMSG01", 0, 0},
               {"XSMSG01.DAT", 0, 0}, {"SFMSG0A.DAT", 0, 0},  {"SFMSG32767.PTR", 32767, 1}};
  for (const Case& c : cases) {
    const std::optional<MessageFileKey> key = parse_message_file_key(c.key);
    EXPECT_EQ(key.has_value(), c.conference != 0) << c.key;
    if (key) {
      EXPECT_EQ(key->conference, c.conference) << c.key;
      EXPECT_EQ(key->extension, c.extension) << c.key;
    }
  }
}

}  // namespace
}  // namespace zembra::board
