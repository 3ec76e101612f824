// The cost of a swap with its journal and syncs against the bare reads,
// writes and renames, and of a whole sort of 999 conferences in reverse order,
// on disk (the system's temporary directory) and in memory (/dev/shm).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/message_base.h"
#include "board/sort.h"
#include "board/swap.h"
#include "host/dos_path.h"
#include "host/number.h"
#include "host/record_file.h"
#include "host/text.h"
#include "mkboard/board.h"
#include "support/test_board.h"

namespace zembra {
namespace {

// Where the boards go: 0 the system's temporary directory, 1 memory.
void choose_place(int place) {
  if (place == 1) {
    setenv("TMPDIR", "/dev/shm", 1);
  } else {
    unsetenv("TMPDIR");
  }
}

mkboard::BoardSpec reversed(int count) {
  mkboard::BoardSpec spec;
  spec.write_path_file = false;
  for (int i = count; i >= 1; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "Area %03d", i);
    mkboard::ConferenceSpec c;
    c.description = name;
    c.sf_net_id = "SF" + std::to_string(i);
    c.circuitnet_id = c.sf_net_id + "-CN";
    spec.conferences.push_back(c);
  }
  return spec;
}

using Board = testing::TestBoard;

// The same reads, writes and renames as a swap, with no checks, no journal
// and no syncs.
void bare_swap(board::Board& s, std::int16_t x, std::int16_t y) {
  const board::ConferenceRecord rx = s.conferences().read(x);
  const board::ConferenceRecord ry = s.conferences().read(y);
  s.conferences().write(x, ry);
  s.conferences().write(y, rx);
  const board::CircuitNetEntry ex = s.circuitnet().read(x);
  const board::CircuitNetEntry ey = s.circuitnet().read(y);
  s.circuitnet().write(x, ey);
  s.circuitnet().write(y, ex);
  const std::string dir = s.message_dir();
  // Names are looked up the way a swap looks them up, from one listing.
  const host::DirectoryIndex listing(dir);
  const std::string sx = dir + board::message_file_name(x, "");
  const std::string sy = dir + board::message_file_name(y, "");
  const auto move = [](const std::string& from, const std::string& to, bool conditional) {
    if (!conditional || host::file_exists(from)) host::rename_file(from, to);
  };
  for (const char* e : {".DAT", ".PTR", ".IDX", ".LMR", ".HST"}) {
    move(sy + e, dir + "T" + e, e[1] == 'H');
  }
  for (const char* e : {".DAT", ".PTR", ".IDX", ".LMR", ".HST"}) move(sx + e, sy + e, e[1] == 'H');
  for (const char* e : {".DAT", ".PTR", ".IDX", ".LMR", ".HST"}) {
    move(dir + "T" + e, sx + e, e[1] == 'H');
  }
}

// The bare exchange with what durability costs on its own: a journal of the
// same size written aside, synced, renamed into place, marked once, and
// removed after the data and the directory are synced.
void bare_journaled_swap(board::Board& s, std::int16_t x, std::int16_t y) {
  const host::DirectoryIndex listing(s.message_dir());
  const std::string aside = s.message_dir() + "ZEMBRA.JNT";
  const std::string journal = s.message_dir() + "ZEMBRA.JNL";
  const std::vector<std::uint8_t> bytes(312, 0x5A);
  {
    host::RecordFile file(aside, bytes.size());
    file.write(1, bytes);
    file.sync();
  }
  host::rename_file(aside, journal);
  host::sync_directory_of(journal);
  bare_swap(s, x, y);
  {
    host::RecordFile file(journal, bytes.size());
    file.write(2, bytes);
    file.sync();
  }
  s.conferences().file().sync();
  s.circuitnet().file().sync();
  host::sync_directory_of(journal);
  host::delete_file(journal);
  host::sync_directory_of(journal);
}

void journaled_swap(board::Board& s, std::int16_t x, std::int16_t y) {
  board::SwapConferences(s, s.record(x), s.record(y), x, y);
}

template <void (*Swap)(board::Board&, std::int16_t, std::int16_t)>
void BM_Swap(benchmark::State& state) {
  choose_place(static_cast<int>(state.range(0)));
  Board board(reversed(20));
  for (auto _ : state) Swap(board.board(), 3, 12);
}
BENCHMARK(BM_Swap<journaled_swap>)->Name("Swap/journaled")->Arg(0)->Arg(1);
BENCHMARK(BM_Swap<bare_swap>)->Name("Swap/bare")->Arg(0)->Arg(1);
BENCHMARK(BM_Swap<bare_journaled_swap>)->Name("Swap/bare_journal")->Arg(0)->Arg(1);

// The same selection sort with the bare exchange, with or without the
// journal's own cost.
template <void (*Exchange)(board::Board&, std::int16_t, std::int16_t)>
void bare_sort(board::Board& s) {
  const int n = s.conference_count();
  for (int i = 1; i <= n; ++i) {
    int m = i;
    for (int j = i + 1; j <= n; ++j) {
      if (host::compare_bytes(s.conferences().read(j).description(),
                              s.conferences().read(m).description()) < 0) {
        m = j;
      }
    }
    if (i < m) Exchange(s, static_cast<std::int16_t>(i), static_cast<std::int16_t>(m));
  }
}

template <void (*Sort)(board::Board&)>
void BM_Sort999(benchmark::State& state) {
  choose_place(static_cast<int>(state.range(0)));
  const mkboard::BoardSpec spec = reversed(999);
  for (auto _ : state) {
    state.PauseTiming();
    {
      Board board(spec);
      state.ResumeTiming();
      Sort(board.board());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
void journaled_sort(board::Board& s) {
  board::SortConferencesByName(s);
}

BENCHMARK(BM_Sort999<journaled_sort>)
    ->Name("Sort999/journaled")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort999<bare_sort<bare_swap>>)
    ->Name("Sort999/bare")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort999<bare_sort<bare_journaled_swap>>)
    ->Name("Sort999/bare_journal")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zembra
