/*
 * Sorts the conferences by description with a selection sort that works on the conference file
 * itself, not on a copy in memory. Each exchange goes through SwapConferences, so at most one is
 * made per position.
 */
#include "host/number.h"
#include "host/text.h"
#include "list/all.h"

namespace zembra::list {

namespace {

// Both records are read afresh on each call, so swaps already made are seen. Equal descriptions
// give false, which keeps the lower number as the candidate.
bool sorts_before(const shell::Session& session, std::int16_t j, std::int16_t m) {
  const data::ConferenceRecord record_j = session.conference_file->read(j);
  const data::ConferenceRecord record_m = session.conference_file->read(m);
  return host::compare_bytes(record_j.description(), record_m.description()) < 0;
}

}  // namespace

void SortConferencesByName(shell::Session& session) {
  const std::int16_t n = session.conference_count;
  // The loop counters are wider than a conference number only so that the
  // last increment cannot overflow; every position passed on fits 16 bits.
  for (int i = 1; i <= n; ++i) {
    std::int16_t m = static_cast<std::int16_t>(i);
    for (int j = i + 1; j <= n; ++j) {
      if (sorts_before(session, static_cast<std::int16_t>(j), m)) m = static_cast<std::int16_t>(j);
    }
    if (i < m) {
      const std::int16_t position = static_cast<std::int16_t>(i);
      const data::ConferenceRecord record_i = session.conference_file->read(position);
      const data::ConferenceRecord record_m = session.conference_file->read(m);
      try {
        SwapConferences(session, record_i, record_m, position, m);
      } catch (const SwapRefused& refused) {
        // A refusal at position 4 reports 3, since positions 1 to 3 were settled by earlier
        // passes.
        const int done = i - 1;
        throw SortStopped(std::string(refused.what()) + "\rSorting stopped: conferences 1 to" +
                              host::format_integer(done) + " are in order.",
                          done);
      }
    }
  }
}

}  // namespace zembra::list
