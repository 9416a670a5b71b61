/*
 * Records callbacks in order of arrival and also by name, so that tests can wait for them or look
 * at them later. Add stores one under the mutex, wakes the waiters and then runs the hook for its
 * name. The waiting functions return copies and throw when kPatience runs out.
 */
#include "support/RecordingSpi.h"

#include <pthread.h>

#include <stdexcept>

#include "support/Eventually.h"

namespace QuendrixAPI::test {
namespace {

std::string ThisThreadName() {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

}  // namespace

void RecordingSpi::Add(Callback callback) {
  callback.thread = ThisThreadName();
  Hook hook;
  {
    const std::lock_guard lock(m_mutex);
    // The lists by name point into m_callbacks, whose elements must therefore stay in place as it
    // grows.
    m_byName[callback.name].push_back(&m_callbacks.emplace_back(callback));
    // Copied so that the hook runs without the mutex and may itself use this recorder.
    hook = m_hooks[callback.name];
  }
  m_added.notify_all();
  if (hook) hook(callback);
}

Callback RecordingSpi::WaitFor(const std::string& name, int nth) const {
  std::unique_lock lock(m_mutex);
  const std::vector<const Callback*>& named = m_byName[name];
  if (!m_added.wait_for(lock, kPatience, [&] { return std::ssize(named) >= nth; })) {
    throw std::runtime_error(name + " came " + std::to_string(named.size()) + " times, not " + std::to_string(nth));
  }
  // nth counts from 1.
  return *named[nth - 1];
}

std::vector<Callback> RecordingSpi::WaitForAnswers(int requestId) const {
  std::vector<Callback> answers;
  std::size_t seen = 0;
  bool ended = false;
  // Runs again at each wake-up and goes on from `seen`, so no answer is taken twice. It does not
  // stop at the last answer, so those already stored behind it are returned too.
  const auto collect = [&] {
    for (; seen < m_callbacks.size(); ++seen) {
      if (m_callbacks[seen].requestId != requestId) continue;
      ended |= answers.emplace_back(m_callbacks[seen]).isLast;
    }
    return ended;
  };
  std::unique_lock lock(m_mutex);
  if (!m_added.wait_for(lock, kPatience, collect)) {
    throw std::runtime_error("no last answer to request " + std::to_string(requestId));
  }
  return answers;
}

std::vector<Callback> RecordingSpi::All() const {
  const std::lock_guard lock(m_mutex);
  return {m_callbacks.begin(), m_callbacks.end()};
}

std::vector<Callback> RecordingSpi::All(const std::string& name) const {
  const std::lock_guard lock(m_mutex);
  std::vector<Callback> named;
  for (const Callback* callback : m_byName[name]) named.push_back(*callback);
  return named;
}

int RecordingSpi::Count(const std::string& name) const {
  const std::lock_guard lock(m_mutex);
  return static_cast<int>(m_byName[name].size());
}

void RecordingSpi::During(const std::string& name, Hook hook) {
  const std::lock_guard lock(m_mutex);
  m_hooks[name] = std::move(hook);
}

}  // namespace QuendrixAPI::test
