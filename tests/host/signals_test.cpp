/*
 * Checks that the termination handlers only record which signal came. Raised signals and
 * request_termination set one process-wide request, so both tests clear it before use and again at
 * the end.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "host/signals.h"

namespace zembra::host {
namespace {

TEST(TerminationSignals, OnlySetAFlagAndDoNotRestartReads) {
  install_termination_handlers();
  const std::vector<int> expected = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,
                                     SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};
  EXPECT_EQ(std::vector<int>(termination_signals().begin(), termination_signals().end()), expected);
  for (int signal_number : termination_signals()) {
    clear_termination_request();
    EXPECT_FALSE(termination_requested());
    EXPECT_EQ(termination_signal(), 0);
    // raise returns only after the handler has run, so the result can be checked at once.
    std::raise(signal_number);
    EXPECT_TRUE(termination_requested()) << signal_number;
    EXPECT_EQ(termination_signal(), signal_number);
    struct sigaction current {};
    sigaction(signal_number, nullptr, &current);
    // Without SA_RESTART a blocking read ends with EINTR, which gives the reader a chance to see
    // the request.
    EXPECT_EQ(current.sa_flags & SA_RESTART, 0);
  }
  clear_termination_request();
}

TEST(TerminationSignals, TheFirstRequestDecides) {
  install_termination_handlers();
  clear_termination_request();
  request_termination(SIGHUP);  // the terminal hung up
  std::raise(SIGTERM);
  EXPECT_EQ(termination_signal(), SIGHUP);
  clear_termination_request();
  std::raise(SIGUSR1);
  request_termination(SIGHUP);
  EXPECT_EQ(termination_signal(), SIGUSR1);
  clear_termination_request();
}

}  // namespace
}  // namespace zembra::host
