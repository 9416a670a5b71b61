// qx-bench [--quick]                  takes every measurement, each in a fresh process, and prints the report
// qx-bench [--quick] NAME DIRECTORY   takes one in this process, as for a profiler, and leaves the library's files
//
// A missed target does not fail it; a measurement that cannot be taken does.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <stdexcept>

#include "bench/Child.h"
#include "bench/Measurements.h"
#include "bench/Report.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI::bench {
namespace {

constexpr char kQuickOption[] = "--quick";
constexpr unsigned kSecondsPerMeasurement = 180;

volatile std::sig_atomic_t g_interrupted = 0;

// Without SA_RESTART the wait for a child fails, and the unwinding ends the child and removes its files.
void UnwindOnSignals() {
  struct sigaction action {};
  action.sa_handler = [](int) { g_interrupted = 1; };
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

void TakeHere(const std::string& name, const Scale& scale, const std::string& directory) {
  const auto measurement = std::find_if(Measurements().begin(), Measurements().end(),
                                        [&](const Measurement& candidate) { return candidate.name == name; });
  if (measurement == Measurements().end()) throw std::runtime_error("no measurement is called " + name);

  std::signal(SIGALRM, [](int) {
    constexpr char kText[] = "qx-bench: out of time\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, kText, sizeof kText - 1);
    _exit(1);
  });
  alarm(kSecondsPerMeasurement);
  for (const auto& [key, value] : measurement->take(scale, directory + '/')) std::cout << key << ' ' << value << ' ';
  std::cout << std::endl;
}

void TakeInFreshProcess(const std::string& name, bool quick, Figures& figures) {
  if (g_interrupted) throw std::runtime_error("interrupted");
  std::cerr << "Measuring " << name << std::endl;
  const test::TempDirectory directory;
  std::vector<std::string> command = {"/proc/self/exe", name, directory.Path()};
  if (quick) command.insert(command.begin() + 1, kQuickOption);

  std::istringstream line = Child(command).ReadLine();
  for (std::string key; line >> key;) line >> figures[key];
}

void TakeAll(bool quick) {
  UnwindOnSignals();
  Figures figures;
  for (const Measurement& measurement : Measurements()) TakeInFreshProcess(measurement.name, quick, figures);
  if (quick) std::cout << "A quick run: the counts are too small for these figures to mean anything." << std::endl;
  PrintReport(figures);
}

}  // namespace
}  // namespace QuendrixAPI::bench

int main(int argc, char** argv) try {
  using namespace QuendrixAPI::bench;
  const bool quick = argc > 1 && std::string(argv[1]) == kQuickOption;
  const std::vector<std::string> arguments(argv + (quick ? 2 : 1), argv + argc);
  if (arguments.empty()) {
    TakeAll(quick);
  } else if (arguments.size() == 2) {
    TakeHere(arguments[0], quick ? kQuickScale : kFullScale, arguments[1]);
  } else {
    std::cerr << "usage: qx-bench [--quick] [NAME DIRECTORY]\n";
    return 2;
  }
  return 0;
} catch (const std::exception& failure) {
  std::cerr << "qx-bench: " << failure.what() << '\n';
  return 1;
}
