#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "log/FallingPace.h"

// A task that is tried again and again, such as the search for a front, writes the same lines at each pass while it
// fails the same way: a dead front would fill the disk. A pass holds back what its thread, and the threads that it
// starts, write to the log until it ends. One that wrote what one of the last passes that were written wrote is only
// counted, and the count is written at a pace that falls off to a line a minute; of one that wrote the same but for
// some numbers, such as a back-off, only the lines whose numbers changed are written. Any other pass is written whole,
// after the count.
namespace QuendrixAPI {

class RepeatedPasses {
 public:
  using Clock = FallingPace::Clock;

  // The subject begins the count's line, as in "The search for a front".
  explicit RepeatedPasses(std::string subject) : m_subject(std::move(subject)) {}
  // Writes the count that is owed.
  ~RepeatedPasses();
  RepeatedPasses(const RepeatedPasses&) = delete;
  RepeatedPasses& operator=(const RepeatedPasses&) = delete;

  struct HeldLines;

  // One pass at a time, on the thread that runs it.
  class Pass {
   public:
    explicit Pass(RepeatedPasses& passes);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

   private:
    RepeatedPasses& m_passes;
    std::shared_ptr<HeldLines> m_held;
    std::shared_ptr<HeldLines> m_outer;
  };

  using Lines = std::vector<std::pair<int, std::string>>;  // level and text

 private:
  void End(const Lines& lines, bool wasWhole);
  void WriteCount(Clock::time_point now);

  const std::string m_subject;
  struct Known {
    Lines shape;
    Lines lines;  // sorted
  };
  std::deque<Known> m_known;  // the last passes that were written whole, or their repeats but for numbers
  std::int64_t m_repeats = 0;
  FallingPace m_pace;
};

// What a thread that a pass starts takes with it, so that its lines are held with those of the pass.
class LogHold {
 public:
  // The hold of the calling thread's pass, if it is in one.
  static LogHold OfThisThread();

  // For the started thread, while it runs.
  class Joined {
   public:
    explicit Joined(const LogHold& hold);
    ~Joined();
    Joined(const Joined&) = delete;
    Joined& operator=(const Joined&) = delete;

   private:
    std::shared_ptr<RepeatedPasses::HeldLines> m_outer;
  };

  // While the client's code runs inside a pass: what it has the library write is its own, and is written as it comes.
  class Suspended {
   public:
    Suspended();
    ~Suspended();
    Suspended(const Suspended&) = delete;
    Suspended& operator=(const Suspended&) = delete;

   private:
    std::shared_ptr<RepeatedPasses::HeldLines> m_outer;
  };

 private:
  std::shared_ptr<RepeatedPasses::HeldLines> m_held;
};

// For the log: true when a pass of this thread has taken the line.
bool HoldLogLine(int level, std::string_view text);

}  // namespace QuendrixAPI
