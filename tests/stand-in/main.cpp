// Serves a trading day on a free loopback port until the parent process ends. Its one line of output tells how to log
// in: the address, the broker, a user and the password.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "support/TradingDay.h"

int main() {
  using namespace QuendrixAPI::test;
  prctl(PR_SET_PDEATHSIG, SIGKILL);

  const BrokerProfile profile{.funds = 1e6, .numbersOnFromEarlierRuns = true};
  StandInFront front;
  front.StopRecording();
  const TradingDay day(front, profile);

  // If the parent was gone before prctl, nobody reads this and the write fails.
  std::cout << front.Address() << ' ' << profile.broker << ' ' << profile.user << ' ' << profile.password << std::endl;
  while (std::cout) pause();
  return 1;
}
