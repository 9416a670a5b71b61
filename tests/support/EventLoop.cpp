#include "support/EventLoop.h"

#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <system_error>

namespace QuendrixAPI::test {
namespace {

constexpr int kWakeTag = -1;

}  // namespace

int OrThrow(int result, const char* call) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), call);
  return result;
}

EventLoop::EventLoop(ReadyHandler onReady)
    : m_onReady(std::move(onReady)),
      m_epoll(OrThrow(epoll_create1(EPOLL_CLOEXEC), "epoll_create1")),
      m_wake(OrThrow(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), "eventfd")) {
  Watch(m_wake, kWakeTag, EPOLLIN);
  m_thread = std::thread(&EventLoop::Run, this);
}

EventLoop::~EventLoop() {
  Stop();
  close(m_wake);
  close(m_epoll);
}

void EventLoop::Stop() {
  if (!m_thread.joinable()) return;
  Post([this] { m_stopped = true; });
  m_thread.join();
}

void EventLoop::Watch(int descriptor, int tag, std::uint32_t events) const {
  epoll_event event{.events = events, .data = {.fd = tag}};
  if (epoll_ctl(m_epoll, EPOLL_CTL_MOD, descriptor, &event) == 0) return;
  OrThrow(epoll_ctl(m_epoll, EPOLL_CTL_ADD, descriptor, &event), "epoll_ctl");
}

void EventLoop::Unwatch(int descriptor) const { epoll_ctl(m_epoll, EPOLL_CTL_DEL, descriptor, nullptr); }

void EventLoop::Post(Task task, std::chrono::milliseconds delay) {
  const std::lock_guard lock(m_mutex);
  m_tasks.emplace(Clock::now() + delay, std::move(task));
  eventfd_write(m_wake, 1);
}

void EventLoop::Run() {
  pthread_setname_np(pthread_self(), "stand-in-front");
  std::array<epoll_event, 64> events{};
  for (int timeout = RunDueTasks(); !m_stopped; timeout = RunDueTasks()) {
    const int count = epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), timeout);
    for (int i = 0; i < count; ++i) {
      if (events[i].data.fd == kWakeTag) {
        eventfd_t ignored = 0;
        eventfd_read(m_wake, &ignored);
      } else {
        m_onReady(events[i].data.fd, events[i].events);
      }
    }
  }
}

int EventLoop::RunDueTasks() {
  std::unique_lock lock(m_mutex);
  while (!m_stopped && !m_tasks.empty()) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_tasks.begin()->first - Clock::now());
    if (wait.count() > 0) return static_cast<int>(wait.count());
    const Task task = std::move(m_tasks.extract(m_tasks.begin()).mapped());
    lock.unlock();
    task();
    lock.lock();
  }
  return -1;
}

}  // namespace QuendrixAPI::test
