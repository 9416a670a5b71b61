#include "bench/Report.h"

#include <algorithm>
#include <cstdio>

namespace QuendrixAPI::bench {
namespace {

constexpr char kUnit[] = "tcp_rtt_us";

struct Target {
  const char* key;
  double atMost;
  const char* timesKey = nullptr;  // NULL for an absolute target
};

constexpr Target kTargets[] = {
    {"order_p50_us", 2.5, kUnit},
    {"order_p99_us", 4.5, kUnit},
    {"call_p50_us", 0.4, kUnit},
    {"push_us", 0.35, kUnit},
    {"order_p50_loaded_us", 1.2, "order_p50_us"},
    {"idle_cpu_percent", 8},
    {"rss_256_mb", 128},
};

void PrintRow(const Target& target, const Figures& figures) {
  const double value = figures.at(target.key);
  const double judged = target.timesKey == nullptr ? value : value / figures.at(target.timesKey);
  std::printf("%-20s %10.2f  %-6s  at most %g", target.key, value, judged <= target.atMost ? "met" : "MISSED",
              target.atMost);
  if (target.timesKey != nullptr) std::printf(" x %s; it is %.2f x", target.timesKey, judged);
  std::printf("\n");
}

}  // namespace

void PrintReport(Figures figures) {
  figures["push_us"] = std::max(figures.at("push_v6_us"), figures.at("push_v8_us"));

  std::printf("%-20s %10s  %s\n", "key", "measured", "target");
  std::printf("%-20s %10.2f  a bare round trip of 200 bytes\n", kUnit, figures.at(kUnit));
  for (const Target& target : kTargets) PrintRow(target, figures);
  std::printf("push_us is the slower of V6 (%.2f) and V8 (%.2f).\n", figures.at("push_v6_us"),
              figures.at("push_v8_us"));

  std::printf("{\"%s\": %.2f", kUnit, figures.at(kUnit));
  for (const Target& target : kTargets) std::printf(", \"%s\": %.2f", target.key, figures.at(target.key));
  std::printf("}\n");
}

}  // namespace QuendrixAPI::bench
