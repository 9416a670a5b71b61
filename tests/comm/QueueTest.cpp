#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "comm/CCmdQueue.h"
#include "comm/ErrorCodes.h"
#include "comm/PushQueue.h"
#include "common/Bounds.h"

namespace QuendrixAPI::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ElementsAre;

constexpr WaitLimits kAtOnce{nullptr, nullptr, 0ms};

std::vector<std::string> Drain(CCmdQueue& queue, decltype(&CCmdQueue::Pop) pop = &CCmdQueue::Pop) {
  std::vector<std::string> items;
  int tag = 0;
  for (std::string item; (queue.*pop)(tag, item, kAtOnce) == kSuccess;) items.push_back(item);
  return items;
}

std::vector<std::string> Drain(PushQueue& queue) {
  std::vector<std::string> items;
  int connection = 0;
  for (std::string item; queue.Pop(connection, item, kAtOnce) == kSuccess;) items.push_back(item);
  return items;
}

TEST(CmdQueue, NegativeLimitDropsTheOldestAndCutsLongItems) {
  CCmdQueue queue("q", -3);
  for (const std::string& item : {"A"s, "B"s, "C"s, std::string(9000, 'D')}) EXPECT_EQ(queue.Push(0, item), kSuccess);
  EXPECT_THAT(Drain(queue), ElementsAre("B", "C", std::string(8192, 'D')));
}

TEST(CmdQueue, PositiveLimitMakesAPushWaitForRoom) {
  CCmdQueue queue("q", 2);
  queue.Push(0, "A");
  queue.Push(0, "B");
  EXPECT_EQ(queue.Push(0, "late", {nullptr, nullptr, 5ms}), kErrTimeout);

  auto pushed = std::async(std::launch::async, [&] { return queue.Push(0, "C"); });
  int tag = 0;
  std::string item;
  EXPECT_EQ(queue.Pop(tag, item, {}), kSuccess);
  EXPECT_EQ(pushed.get(), kSuccess);
  EXPECT_THAT(Drain(queue), ElementsAre("B", "C"));
}

TEST(CmdQueue, PopRecordLeavesTheRestAtTheFront) {
  CCmdQueue queue("q");
  queue.Push(0, "A|1\0A|2\0"s);
  queue.Push(0, "A|3");
  EXPECT_THAT(Drain(queue, &CCmdQueue::PopRecord), ElementsAre("A|1", "A|2", "A|3"));
}

TEST(CmdQueue, ExitEventsEndAWaitButLoseToAnItem) {
  CCmdQueue queue("q");
  platform::Event exit;
  exit.Set();
  int tag = 0;
  std::string item;
  queue.Push(5, "A");
  EXPECT_EQ(queue.Pop(tag, item, {&exit, &exit}), kSuccess);
  EXPECT_EQ(tag, 5);
  EXPECT_EQ(queue.Pop(tag, item, {&exit, &exit}), kErrFirstExitEvent);
  EXPECT_EQ(queue.Pop(tag, item, {nullptr, &exit}), kErrSecondExitEvent);
}

TEST(PushQueue, RewritesEveryRecordAndCutsNone) {
  PushQueue queue;
  platform::Event stop;
  const std::string wide(8188, 'w');
  queue.PushFromFront(1, "B| 1 ||\t15002 |a b\r\n|\0\0B|||15005\0B|short\0"s, stop);
  queue.PushFromFront(1, "B||||" + wide, stop);
  EXPECT_THAT(Drain(queue), ElementsAre("B|1||16002|a b|\0B|||16005\0B|short\0"s, "B|||1000|" + wide + '\0'));
}

TEST(PushQueue, SplitsAnItemThatTheRewriteMakesTooLong) {
  PushQueue queue;
  std::string packet;
  std::string expected;
  for (int i = 0; i < 1600; ++i) {
    packet += "B|||\0"s;
    expected += "B|||1000\0"s;
  }
  platform::Event stop;
  queue.PushFromFront(1, packet, stop);
  const std::vector<std::string> items = Drain(queue);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_LE(items[0].size(), 8186u);
  EXPECT_EQ(items[0] + items[1], expected);
}

// A connection whose records fill its share waits until one of them is taken; another connection does not wait, and a
// stop ends the wait with the records queued all the same.
TEST(PushQueue, HoldsBackAConnectionThatHasItsShareWaitingAndDropsNothing) {
  g_bounds.pushBytesOfALink = 100;
  PushQueue queue;
  platform::Event stop;
  const std::string record = "B|||15006|" + std::string(90, 'n');
  queue.PushFromFront(1, record, stop);
  EXPECT_GE(queue.CountWaitingBytes(1), 100u);

  auto held = std::async(std::launch::async, [&] { queue.PushFromFront(1, record, stop); });
  queue.PushFromFront(2, record, stop);
  EXPECT_EQ(held.wait_for(50ms), std::future_status::timeout);
  int connection = 0;
  std::string records;
  ASSERT_EQ(queue.Pop(connection, records, {}), kSuccess);
  EXPECT_EQ(connection, 1);
  held.get();

  held = std::async(std::launch::async, [&] { queue.PushFromFront(2, record, stop); });
  stop.Set();
  held.get();
  EXPECT_EQ(Drain(queue).size(), 3u);
  g_bounds = {};
}

}  // namespace
}  // namespace QuendrixAPI::test
