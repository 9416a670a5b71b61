#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace QuendrixAPI::test {

// Gives a system call's result, or throws when it is negative.
int OrThrow(int result, const char* call);

// One thread that sleeps until a descriptor is ready or a task is due. Any thread may call it.
class EventLoop {
 public:
  using Task = std::function<void()>;
  using ReadyHandler = std::function<void(int tag, std::uint32_t events)>;

  explicit EventLoop(ReadyHandler onReady);
  ~EventLoop();

  // Ends the thread. Tasks that have not run by now never do.
  void Stop();

  // `events` are those of epoll, and `tag` is not negative. Watching a descriptor again changes its events.
  void Watch(int descriptor, int tag, std::uint32_t events) const;
  void Unwatch(int descriptor) const;
  void Post(Task task, std::chrono::milliseconds delay = {});

 private:
  using Clock = std::chrono::steady_clock;

  void Run();
  // Gives the milliseconds until the next task, or -1 when there is none.
  int RunDueTasks();

  const ReadyHandler m_onReady;
  const int m_epoll;
  const int m_wake;
  bool m_stopped = false;  // the loop's thread only
  std::mutex m_mutex;
  std::multimap<Clock::time_point, Task> m_tasks;  // guarded by m_mutex
  std::thread m_thread;
};

}  // namespace QuendrixAPI::test
