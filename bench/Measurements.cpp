#include "bench/Measurements.h"

#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <deque>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "bench/Child.h"
#include "bench/Client.h"
#include "bench/RoundTrip.h"

namespace QuendrixAPI::bench {
namespace {

constexpr int kFirstUser = 800001;
constexpr rlim_t kDescriptorLimit = 2048;

// The stand-in front in a process of its own; Front.cpp has its commands.
class FrontProcess {
 public:
  explicit FrontProcess(const std::string& engine) : m_process({QX_BENCH_FRONT, engine}) {
    m_process.ReadLine() >> broker.address >> broker.id >> broker.password >> broker.instrument >> broker.restingPrice;
  }

  // Gives the time at which the sending began.
  Clock::time_point Burst(int count) const {
    long long nanoseconds = 0;
    m_process.WriteLine("burst " + std::to_string(count));
    m_process.ReadLine() >> nanoseconds;
    return Clock::time_point(std::chrono::nanoseconds(nanoseconds));
  }

  bool HasBothLinksOf(int sessions) const {
    int tradeLinks = 0;
    int queryLinks = 0;
    m_process.WriteLine("links");
    m_process.ReadLine() >> tradeLinks >> queryLinks;
    return tradeLinks == sessions && queryLinks == sessions;
  }

  Broker broker;

 private:
  Child m_process;
};

struct OrderSamples {
  Samples inCall;
  Samples toFirstReport;
};

OrderSamples TimeOrders(Client& client, const Scale& scale) {
  for (int i = 0; i < scale.warmUp; ++i) client.TimeOrder();
  OrderSamples samples;
  for (int i = 0; i < scale.samples; ++i) {
    const Client::OrderTimes times = client.TimeOrder();
    samples.inCall.Add(times.inCall);
    samples.toFirstReport.Add(times.toFirstReport);
  }
  return samples;
}

double TimePerPush(const std::string& engine, const Scale& scale, const std::string& flowPath) {
  const FrontProcess front(engine);
  Client client(front.broker, std::to_string(kFirstUser), flowPath);
  front.Burst(scale.warmUp);
  client.AwaitAccepted(scale.warmUp);

  const Clock::time_point start = front.Burst(scale.burst);
  return Microseconds(client.AwaitAccepted(scale.warmUp + scale.burst) - start) / scale.burst;
}

double ResidentMegabytes() {
  double pages = 0;
  double residentPages = 0;
  if (!(std::ifstream("/proc/self/statm") >> pages >> residentPages)) throw std::runtime_error("no memory figures");
  return residentPages * getpagesize() / (1024 * 1024);
}

void LimitDescriptors() {
  const rlimit limit{kDescriptorLimit, kDescriptorLimit};
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) throw std::runtime_error("cannot set the limit of descriptors");
}

Figures MeasureRoundTrip(const Scale& scale, const std::string&) {
  return {{"tcp_rtt_us", TimeBareRoundTrips(scale.warmUp, scale.samples).Percentile(50)}};
}

Figures MeasureOrders(const Scale& scale, const std::string& flowPath) {
  const FrontProcess front("v6");
  Client client(front.broker, std::to_string(kFirstUser), flowPath);
  OrderSamples fresh = TimeOrders(client, scale);
  // With the next warm-up, that makes the whole number before the first sample.
  client.PlaceOrders(scale.cachedOrders - scale.samples - 2 * scale.warmUp);
  OrderSamples loaded = TimeOrders(client, scale);
  return {{"order_p50_us", fresh.toFirstReport.Percentile(50)},
          {"order_p99_us", fresh.toFirstReport.Percentile(99)},
          {"call_p50_us", fresh.inCall.Percentile(50)},
          {"order_p50_loaded_us", loaded.toFirstReport.Percentile(50)}};
}

Figures MeasurePushesV6(const Scale& scale, const std::string& flowPath) {
  return {{"push_v6_us", TimePerPush("v6", scale, flowPath)}};
}

Figures MeasurePushesV8(const Scale& scale, const std::string& flowPath) {
  return {{"push_v8_us", TimePerPush("v8", scale, flowPath)}};
}

Figures MeasureIdleCpu(const Scale& scale, const std::string& flowPath) {
  const FrontProcess front("v6");
  Client client(front.broker, std::to_string(kFirstUser), flowPath);

  const Clock::time_point start = Clock::now();
  const std::clock_t cpuAtStart = std::clock();
  std::this_thread::sleep_for(scale.idleTime);
  const double cpuSeconds = static_cast<double>(std::clock() - cpuAtStart) / CLOCKS_PER_SEC;
  const std::chrono::duration<double> elapsed = Clock::now() - start;

  client.QueryAccount();  // fails if the session did not last
  return {{"idle_cpu_percent", 100 * cpuSeconds / elapsed.count()}};
}

Figures MeasureMemory(const Scale& scale, const std::string& flowPath) {
  LimitDescriptors();
  const FrontProcess front("v6");
  std::deque<Client> clients;
  for (int i = 0; i < scale.sessions; ++i) clients.emplace_back(front.broker, std::to_string(kFirstUser + i), flowPath);
  // After all the logins, so that the first query connections are not closed as idle meanwhile.
  for (Client& client : clients) client.QueryAccount();

  const double megabytes = ResidentMegabytes();
  if (!front.HasBothLinksOf(scale.sessions)) throw std::runtime_error("not every connection is open");
  return {{"rss_256_mb", megabytes}};
}

}  // namespace

const std::vector<Measurement>& Measurements() {
  static const std::vector<Measurement> measurements = {
      {"round-trip", MeasureRoundTrip}, {"orders", MeasureOrders}, {"pushes-v6", MeasurePushesV6},
      {"pushes-v8", MeasurePushesV8},   {"idle", MeasureIdleCpu},  {"memory", MeasureMemory},
  };
  return measurements;
}

}  // namespace QuendrixAPI::bench
