// The cost of a swap with its journal and syncs against the bare reads,
// writes and renames, and of a whole sort of 999 conferences in reverse order,
// on disk (the system's temporary directory) and in memory (/dev/shm).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/message_base.h"
#include "host/dos_path.h"
#include "host/number.h"
#include "host/record_file.h"
#include "host/text.h"
#include "list/all.h"
#include "mkboard/board.h"
#include "shell/session.h"
#include "support/list_board.h"
#include "toolkit/scripted_backend.h"
#include "toolkit/ui.h"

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

// A board on a shown list window, kept frames off so a long sort does not
// hold thousands of screens.
struct Board : testing::ListBoard {
  explicit Board(const mkboard::BoardSpec& spec) : ListBoard(spec) { backend().keep_frames(false); }
};

// The same caption, reads, writes and renames as a swap, with no checks, no
// journal and no syncs.
void bare_swap(shell::Session& s, std::int16_t x, std::int16_t y) {
  s.ui.window("Listview")
      .set_caption("Swapping" + host::format_integer(x) + " to " + host::format_integer(y));
  const data::ConferenceRecord rx = s.conference_file->read(x);
  const data::ConferenceRecord ry = s.conference_file->read(y);
  s.conference_file->write(x, ry);
  s.conference_file->write(y, rx);
  const data::CircuitNetEntry ex = s.circuitnet_table->read(x);
  const data::CircuitNetEntry ey = s.circuitnet_table->read(y);
  s.circuitnet_table->write(x, ey);
  s.circuitnet_table->write(y, ex);
  const std::string dir = s.message_dir;
  // Names are looked up the way a swap looks them up, from one listing.
  const host::DirectoryListing listing(dir);
  const std::string sx = dir + data::message_file_name(x, "");
  const std::string sy = dir + data::message_file_name(y, "");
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
void bare_journaled_swap(shell::Session& s, std::int16_t x, std::int16_t y) {
  const host::DirectoryListing listing(s.message_dir);
  const std::string aside = s.message_dir + "ZEMBRA.JNT";
  const std::string journal = s.message_dir + "ZEMBRA.JNL";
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
  s.conference_file->file().sync();
  s.circuitnet_table->file().sync();
  host::sync_directory_of(journal);
  host::delete_file(journal);
  host::sync_directory_of(journal);
}

void journaled_swap(shell::Session& s, std::int16_t x, std::int16_t y) {
  list::SwapConferences(s, s.conference_file->read(x), s.conference_file->read(y), x, y);
}

template <void (*Swap)(shell::Session&, std::int16_t, std::int16_t)>
void BM_Swap(benchmark::State& state) {
  choose_place(static_cast<int>(state.range(0)));
  Board board(reversed(20));
  for (auto _ : state) Swap(board.session(), 3, 12);
}
BENCHMARK(BM_Swap<journaled_swap>)->Name("Swap/journaled")->Arg(0)->Arg(1);
BENCHMARK(BM_Swap<bare_swap>)->Name("Swap/bare")->Arg(0)->Arg(1);
BENCHMARK(BM_Swap<bare_journaled_swap>)->Name("Swap/bare_journal")->Arg(0)->Arg(1);

// The same selection sort with the bare exchange, with or without the
// journal's own cost.
template <void (*Exchange)(shell::Session&, std::int16_t, std::int16_t)>
void bare_sort(shell::Session& s) {
  const int n = s.conference_count;
  for (int i = 1; i <= n; ++i) {
    int m = i;
    for (int j = i + 1; j <= n; ++j) {
      if (host::compare_bytes(s.conference_file->read(j).description(),
                              s.conference_file->read(m).description()) < 0) {
        m = j;
      }
    }
    if (i < m) Exchange(s, static_cast<std::int16_t>(i), static_cast<std::int16_t>(m));
  }
}

template <void (*Sort)(shell::Session&)>
void BM_Sort999(benchmark::State& state) {
  choose_place(static_cast<int>(state.range(0)));
  const mkboard::BoardSpec spec = reversed(999);
  for (auto _ : state) {
    state.PauseTiming();
    {
      Board board(spec);
      state.ResumeTiming();
      Sort(board.session());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Sort999<list::SortConferencesByName>)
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
