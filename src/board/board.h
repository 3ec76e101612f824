#pragma once
// A board: the three directories of the path file and, once opened, the
// conference file and (when CircuitNet is in use) the CircuitNet table. Every
// operation that reads or changes conferences takes one.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "board/path_file.h"
#include "board/record_files.h"
#include "host/board_lock.h"
#include "host/held_files.h"
#include "host/record_file.h"

namespace zembra::board {

struct BoardPaths {
  std::string spitfire_dir;
  std::string message_dir;
  std::string circuitnet_dir;
  // Decided when the paths are taken over (paths_in_force), never again from
  // the directory text: the board opens the CircuitNet table only when this
  // says so, so that a run with no path file keeps CircuitNet off.
  bool circuitnet_in_use;
};

// The paths in force once a path file's three lines are taken over: the texts
// as they stand, and CircuitNet in use unless the third line, upper-cased,
// then stripped of trailing and leading blanks, is exactly NONE.
BoardPaths paths_in_force(PathLines lines);

// What a board is opened for. kChange opens the BBS files to be changed
// (creating a missing one) and takes the board's lock (host/board_lock.h;
// on a board whose directory takes no new file, the conference file's own);
// kInspect only reads, creates nothing and takes no lock, so it may run
// beside the BBS.
enum class Access { kChange, kInspect };

// Another process holds the board's lock.
class BoardInUse : public std::runtime_error {
 public:
  BoardInUse(std::string conference_file, host::LockHolder holder)
      : std::runtime_error("board in use: " + conference_file),
        conference_file(std::move(conference_file)),
        pid(holder.pid),
        zembra(holder.zembra),
        uid(holder.uid) {}
  std::string conference_file;  // as the path file names it
  long pid;                     // the holder's process id; 0 when unknown
  bool zembra;                  // the holder is known to be a Zembra
  long uid;                     // the holder's user; -1 when unknown
};

class Board {
 public:
  // Opens the BBS files; raises the run-time error of the first that cannot
  // be opened, or BoardInUse. The lock is held until the Board is destroyed.
  explicit Board(BoardPaths paths, Access access = Access::kChange);

  const BoardPaths& paths() const { return paths_; }
  const std::string& message_dir() const { return paths_.message_dir; }
  Access access() const { return access_; }
  bool circuitnet_in_use() const { return circuitnet_.has_value(); }
  ConferenceFile& conferences() { return conferences_; }
  const ConferenceFile& conferences() const { return conferences_; }
  // Only while CircuitNet is in use.
  CircuitNetTable& circuitnet() { return *circuitnet_; }
  const CircuitNetTable& circuitnet() const { return *circuitnet_; }

  ConferenceRecord record(std::int16_t n) const { return conferences_.read(n); }
  // Zeros when CircuitNet is not in use, as past the table's end.
  CircuitNetEntry entry(std::int16_t n) const;
  // Conferences first, first + 1, ... as many as out holds, in one read of
  // each file (the same bytes as record() and entry() one by one).
  void read_run(std::int16_t first, std::span<ConferenceRecord> records,
                std::span<CircuitNetEntry> entries) const;
  // Every conference from 1 to conference_count() in order, read a run of
  // them at a time: a board may hold 32,767, and one read per record would
  // cost more than anything done with them.
  void for_each_conference(const std::function<void(int n, const ConferenceRecord&,
                                                    const CircuitNetEntry&)>& visit) const;

  // The number of conferences, taken once when the board is loaded: the
  // whole records of the conference file. More than fit a conference number
  // is "Overflow".
  std::int16_t conference_count() const { return conference_count_; }
  void count_conferences();

  // Holds the conference file, and the CircuitNet table in use, against
  // other programs for as long as `held` lives (host/held_files.h): the DOS
  // path of the first one another program has open, which nothing may be
  // written to; nullopt once both are held.
  std::optional<std::string> hold_record_files(host::HeldFiles& held) const;

 private:
  BoardPaths paths_;
  Access access_;
  ConferenceFile conferences_;
  std::optional<host::BoardLock> lock_;
  std::optional<CircuitNetTable> circuitnet_;
  std::int16_t conference_count_ = 0;
};

}  // namespace zembra::board
