/*
 * Describes boards of numbered conferences and puts one on disk or in memory for a benchmark run.
 * A spec from either board function goes to a BenchBoard, which writes it into a fresh directory
 * and flushes it; paths() and floor_files() then name the same files in two forms. The directory
 * lives as long as the object.
 */
#include "bench_boards.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace zembra::bench {

mkboard::BoardSpec reversed_board(int count, int files_up_to) {
  mkboard::BoardSpec spec;
  spec.write_path_file = false;
  for (int i = count; i >= 1; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "Area %03d", i);
    mkboard::ConferenceSpec c;
    c.description = name;
    c.sf_net_id = "SF" + std::to_string(i);
    c.circuitnet_id = c.sf_net_id + "-CN";
    // count - i is the position from 0, as i runs downwards: with 1200 conferences and 999 files,
    // Area 1200 is at 0 and has files, Area 201 is at 999 and has none.
    c.has_message_files = count - i < files_up_to;
    c.has_hst = c.has_message_files;
    spec.conferences.push_back(c);
  }
  return spec;
}

mkboard::BoardSpec shuffled_board(int count, int files_up_to) {
  mkboard::BoardSpec spec = reversed_board(count, count);
  std::mt19937 random(24);
  std::shuffle(spec.conferences.begin(), spec.conferences.end(), random);
  // The shuffle carried the flags along with their conferences, so they are set again by position.
  for (int p = 0; p < count; ++p) {
    spec.conferences[static_cast<std::size_t>(p)].has_message_files = p < files_up_to;
    spec.conferences[static_cast<std::size_t>(p)].has_hst = p < files_up_to;
  }
  return spec;
}

BenchBoard::BenchBoard(const mkboard::BoardSpec& spec, std::int64_t place) {
  const std::filesystem::path parent =
      place == kMemory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  std::string pattern = (parent / "zembra-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  mkboard::write_board(dir_, spec);
  const int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || syncfs(fd) != 0) throw std::runtime_error("syncfs failed");
  close(fd);
}

BenchBoard::~BenchBoard() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

board::BoardPaths BenchBoard::paths() const {
  return {(dir_ / "SF").string() + "/", (dir_ / "MSG").string() + "/", (dir_ / "CN").string() + "/",
          true};
}

plain_floor::BoardFiles BenchBoard::floor_files() const {
  return {(dir_ / "SF" / "SFMCONF.DAT").string(), (dir_ / "CN" / "CNCONFS.CFG").string(),
          (dir_ / "MSG").string()};
}

}  // namespace zembra::bench
