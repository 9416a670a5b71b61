// The benchmark's other end: qx-bench-front v6|v8. It prints its address, the broker, the password, an instrument and a
// price at which a bid rests. Then it answers each line of its input with one line, until the input ends:
//
//   links     the numbers of open trade connections and of open query connections
//   burst N   pushes N new orders; gives the steady clock, in nanoseconds, at which the first byte was ready to leave
#include <chrono>
#include <iostream>
#include <string>

#include "support/TradingDay.h"

namespace {

using namespace QuendrixAPI::test;

constexpr double kRestingPrice = kFuture.price - 100;

// Each record is news to the client, so none is dropped by the duplicate filter and each is stored.
std::string NewOrderRecord(int sequence) {
  const BrokerOrder order{.user = BrokerProfile().user,
                          .price = kRestingPrice,
                          .key = "1#1#" + std::to_string(sequence),
                          .localNo = TradingDay::kFirstLocalNo + sequence,
                          .exchangeNo = TradingDay::kFirstExchangeNo + sequence,
                          .status = server_code::kQueued,
                          .version = 1};
  return OrderPush(order, sequence).AsPush();
}

// One packet for each record. All are encoded before any is sent, so the front's own work is not in the figure.
std::chrono::nanoseconds Burst(StandInFront& front, int firstSequence, int count) {
  std::vector<std::string> records;
  for (int i = 0; i < count; ++i) records.push_back(NewOrderRecord(firstSequence + i));

  std::chrono::steady_clock::time_point ready;
  front.MergeWrites([&] {
    for (const std::string& record : records) front.Push(record);
    ready = std::chrono::steady_clock::now();
  });
  return ready.time_since_epoch();
}

}  // namespace

int main(int argc, char** argv) {
  const BrokerProfile profile{.pa5457 = argc > 1 && std::string(argv[1]) == "v8", .funds = 1e12};
  StandInFront front;
  front.StopRecording();
  const TradingDay day(front, profile);
  std::cout << front.Address() << ' ' << profile.broker << ' ' << profile.password << ' ' << kFuture.id << ' '
            << kRestingPrice << std::endl;

  int pushed = 0;
  for (std::string command; std::cin >> command;) {
    if (int count = 0; command == "burst" && std::cin >> count) {
      std::cout << Burst(front, pushed + 1, count).count() << std::endl;
      pushed += count;
    } else if (command == "links") {
      std::cout << front.OpenLinks(kTradeLinks).size() << ' ' << front.OpenLinks(kQueryLinks).size() << std::endl;
    } else {
      return 2;
    }
  }
}
