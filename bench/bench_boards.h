#pragma once
// The boards the benchmarks run on: written fresh by mkboard into memory
// (/dev/shm) or onto the disk (the system's temporary directory), and flushed
// to the device before any timing starts, so that a measured sync pays only
// for what the measured code wrote.
#include <cstdint>
#include <filesystem>
#include <string>

#include "board/board.h"
#include "mkboard/board.h"
#include "sort_floor.h"

namespace zembra::bench {

// The benchmark argument that says where a board goes.
enum Place : std::int64_t { kDisk = 0, kMemory = 1 };

// count conferences named "Area 001" ... in reverse order, each with its
// CircuitNet entry, and all five message-base files for the conferences up to
// files_up_to. DOS names stop at SFMSG999.DAT, so a real board has none
// beyond 999.
mkboard::BoardSpec reversed_board(int count, int files_up_to = 999);
// The same conferences in an order shuffled by a fixed seed; the message
// files again for the positions up to files_up_to.
mkboard::BoardSpec shuffled_board(int count, int files_up_to = 999);

class BenchBoard {
 public:
  BenchBoard(const mkboard::BoardSpec& spec, std::int64_t place);
  ~BenchBoard();
  BenchBoard(const BenchBoard&) = delete;
  BenchBoard& operator=(const BenchBoard&) = delete;

  // The three directory texts, as the path file would hold them.
  board::BoardPaths paths() const;
  // The same files for the plain-syscall floor.
  plain_floor::BoardFiles floor_files() const;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace zembra::bench
