#include "answers/ReceivePushDataThread.h"

#include <algorithm>

#include "common/Bounds.h"

namespace QuendrixAPI {
namespace {

// How long records can lie in a push cache after the login or the resynchronisation that held them has ended.
constexpr std::chrono::milliseconds kFlushInterval{100};

}  // namespace

void CReceivePushDataThread::Stop() {
  m_stop.Set();
  Join();
}

void CReceivePushDataThread::Run() {
  std::string records;
  platform::Deadline nextFlush(kFlushInterval);
  while (!m_stop.IsSet()) {
    m_pushes.WaitUntilFewerThan(g_bounds.undeliveredPushes, m_stop);
    if (HasRoom()) {
      int connection = 0;
      const int timeoutMs = static_cast<int>(nextFlush.Remaining().count());
      if (QXI_ReceivePushData_B2C(connection, records, &m_stop, timeoutMs) == 0) Collect(connection, records);
    } else {
      // The push caches empty when their loads or lookups end, which needs nothing of this thread but the flush.
      m_stop.Wait(nextFlush.Remaining());
    }
    if (nextFlush.Passed()) {
      FlushPushCache();
      nextFlush = platform::Deadline(kFlushInterval);
    }
  }
}

void CReceivePushDataThread::Collect(int connection, std::string_view records) const {
  // What the server pushes on a query connection belongs to no slot.
  const auto api = m_instances.FindApiBySlot(connection);
  if (!api) return;

  SessionStream& stream = api->GetContext().Stream();
  while (!records.empty()) {
    const std::string_view record = records.substr(0, records.find('\0'));
    if (!record.empty()) stream.Receive(record);
    records.remove_prefix(std::min(record.size() + 1, records.size()));
  }
  stream.FlushPushCache();
}

bool CReceivePushDataThread::HasRoom() const {
  std::size_t held = m_pushes.Count();
  m_instances.ForEach([&held](CThostFtdcTraderApi_impl& api) { held += api.GetContext().Stream().CountCached(); });
  return held < g_bounds.undeliveredPushes;
}

void CReceivePushDataThread::FlushPushCache() const {
  m_instances.ForEach([](CThostFtdcTraderApi_impl& api) { api.GetContext().Stream().FlushPushCache(); });
}

}  // namespace QuendrixAPI
