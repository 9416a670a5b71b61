#include "log/RepeatedPasses.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include "common/Strings.h"
#include "log/CAPILog.h"
#include "log/Log.h"

namespace QuendrixAPI {

// A pass that writes more than this is no repeat of a short failure: it stops holding, so that memory stays bounded.
constexpr std::size_t kMostHeldLines = 256;
// A failure may take one of a few shapes by turns, as when a loaded host lets a test try its connect once less.
constexpr std::size_t kKnownPasses = 4;

struct RepeatedPasses::HeldLines {
  std::mutex mutex;
  Lines lines;          // guarded by mutex
  bool holding = true;  // guarded by mutex; false once the pass has ended or has written too much to hold
  bool whole = true;    // guarded by mutex; false when lines went out unheld
};

namespace {

thread_local std::shared_ptr<RepeatedPasses::HeldLines> t_held;

void Write(const std::vector<std::pair<int, std::string>>& lines) {
  for (const auto& [level, text] : lines) CAPILog::Instance().WriteText(level, text);
}

// The threads of a pass may take turns differently each time, so the order of its lines does not tell it apart.
RepeatedPasses::Lines Sorted(RepeatedPasses::Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// What a pass has in common with one that failed the same way: its words, while its numbers may change, such as a
// back-off that grows and is drawn at random.
RepeatedPasses::Lines ShapeOf(RepeatedPasses::Lines lines) {
  for (auto& [level, text] : lines) std::replace_if(text.begin(), text.end(), IsDigit, '#');
  return Sorted(std::move(lines));
}

}  // namespace

RepeatedPasses::~RepeatedPasses() {
  if (m_repeats > 0) WriteCount(Clock::now());
}

RepeatedPasses::Pass::Pass(RepeatedPasses& passes)
    : m_passes(passes), m_held(std::make_shared<HeldLines>()), m_outer(std::exchange(t_held, m_held)) {}

RepeatedPasses::Pass::~Pass() {
  t_held = m_outer;
  Lines lines;
  bool whole = false;
  {
    const std::lock_guard lock(m_held->mutex);
    m_held->holding = false;
    lines.swap(m_held->lines);
    whole = m_held->whole;
  }
  m_passes.End(lines, whole);
}

void RepeatedPasses::End(const Lines& lines, bool wasWhole) {
  if (lines.empty() && wasWhole) return;
  const Clock::time_point now = Clock::now();
  Lines sorted = Sorted(lines);
  Lines shape = ShapeOf(sorted);
  const auto known =
      std::find_if(m_known.begin(), m_known.end(), [&](const Known& pass) { return pass.shape == shape; });
  if (wasWhole && known != m_known.end()) {
    // Only the lines whose numbers have changed are written, at once.
    Lines changed;
    std::set_difference(sorted.begin(), sorted.end(), known->lines.begin(), known->lines.end(),
                        std::back_inserter(changed));
    Write(changed);
    known->lines = std::move(sorted);
    ++m_repeats;
    if (m_pace.IsDue(now)) WriteCount(now);
    return;
  }
  if (m_repeats > 0) WriteCount(now);
  Write(lines);
  if (wasWhole) {
    if (m_known.size() == kKnownPasses) m_known.pop_front();
    m_known.push_back({std::move(shape), std::move(sorted)});
  }
  m_pace.Restart(now);
}

void RepeatedPasses::WriteCount(Clock::time_point now) {
  const long long seconds = m_pace.Counted(now);
  CAPILog::Instance().Write(kApiLogLevel, "%s repeated its last pass %lld times in %lld s", m_subject.c_str(),
                            static_cast<long long>(m_repeats), seconds);
  m_repeats = 0;
}

LogHold LogHold::OfThisThread() {
  LogHold hold;
  hold.m_held = t_held;
  return hold;
}

LogHold::Joined::Joined(const LogHold& hold) : m_outer(std::exchange(t_held, hold.m_held)) {}

LogHold::Joined::~Joined() { t_held = m_outer; }

LogHold::Suspended::Suspended() : m_outer(std::exchange(t_held, nullptr)) {}

LogHold::Suspended::~Suspended() { t_held = m_outer; }

bool HoldLogLine(int level, std::string_view text) {
  const std::shared_ptr<RepeatedPasses::HeldLines> held = t_held;
  if (!held) return false;
  std::vector<std::pair<int, std::string>> overflow;
  {
    const std::lock_guard lock(held->mutex);
    if (held->holding && held->lines.size() < kMostHeldLines) {
      held->lines.emplace_back(level, text);
      return true;
    }
    if (held->holding) {
      held->holding = false;
      held->whole = false;
      overflow.swap(held->lines);
    }
  }
  // In the order they came, before this one.
  Write(overflow);
  return false;
}

}  // namespace QuendrixAPI
