/*
 * Checks two process-wide hooks: the flag that termination signals set and the bell callback. Each
 * test clears what it installed or raised before it ends.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "host/bell.h"
#include "host/signals.h"

namespace zembra::host {
namespace {

TEST(TerminationSignals, OnlySetAFlagAndDoNotRestartReads) {
  install_termination_handlers();
  for (int signal_number : {SIGTERM, SIGHUP}) {
    clear_termination_request();
    EXPECT_FALSE(termination_requested());
    EXPECT_EQ(termination_signal(), 0);
    std::raise(signal_number);
    EXPECT_TRUE(termination_requested());
    EXPECT_EQ(termination_signal(), signal_number);
    struct sigaction current {};
    sigaction(signal_number, nullptr, &current);
    // Without SA_RESTART a blocked read returns early with EINTR, which gives the program a chance
    // to look at the flag.
    EXPECT_EQ(current.sa_flags & SA_RESTART, 0);
  }
  clear_termination_request();
}

TEST(Bell, RingsTheInstalledBellAndIsQuietWithoutOne) {
  int rings = 0;
  set_bell([&] { ++rings; });
  ring_bell();
  ring_bell();
  EXPECT_EQ(rings, 2);
  // An empty function removes the bell, which must not outlive this test: it refers to the local
  // rings.
  set_bell({});
  ring_bell();
  EXPECT_EQ(rings, 2);
}

}  // namespace
}  // namespace zembra::host
