#include "comm/FrameReader.h"

#include <cstring>

#include "comm/CommLog.h"

namespace QuendrixAPI {
namespace {

// How the record begins with which the front ends a session.
constexpr std::string_view kCloseRecord = "B|||15007|";

}  // namespace

std::span<char> FrameReader::Room() {
  return std::span(m_frames).subspan(m_fill, m_connection.IsFramed() ? std::dynamic_extent : kMaxPlainLength);
}

FrameReader::Result FrameReader::OnReceived(std::size_t count) {
  std::string_view stream(m_frames.data(), m_fill + count);
  if (!m_connection.IsFramed()) return Dispatch(stream);

  Result result = kGoOn;
  while (result == kGoOn) result = ExtractFrame(stream);
  std::memmove(m_frames.data(), stream.data(), stream.size());
  m_fill = stream.size();
  return result;
}

// Handles the stream's first packet and takes it off, if it has arrived whole.
FrameReader::Result FrameReader::ExtractFrame(std::string_view& stream) {
  if (stream.size() < kPacketHeaderSize) return kNeedMore;
  const CPacketHeader header = ReadPacketHeader(stream.data());
  const bool expected =
      header.type == kPacketDataAnswer || header.type == kPacketHeartbeat || header.type == kPacketHeartbeatAnswer;
  if (!expected || !CheckPacketHeader(header)) return kBroken;

  const std::size_t size = kPacketHeaderSize + BodyLength(header);
  if (size > m_frames.size()) {
    QXI_WriteLog(0, "[%d]收到了一个超长的数据包", m_connection.Number());
    return kBroken;
  }
  if (stream.size() < size) return kNeedMore;
  const std::string_view body = stream.substr(kPacketHeaderSize, BodyLength(header));
  stream.remove_prefix(size);

  const auto record = body.empty() ? body : m_connection.ParseBody(header, body, m_record);
  if (!record) return kBroken;
  if (header.type == kPacketDataAnswer) return Dispatch(*record);
  // A failure closes the socket, which the next wait finds; the packets that are here already still count.
  if (header.type == kPacketHeartbeat) m_connection.AnswerHeartbeat(header);
  return kGoOn;
}

FrameReader::Result FrameReader::Dispatch(std::string_view record) {
  if (record.starts_with('A')) {
    m_connection.QueueAnswer(record);
    return kGoOn;
  }
  if (record.starts_with('B')) {
    m_connection.QueuePush(record);
    return record.starts_with(kCloseRecord) ? kClosedByServer : kGoOn;
  }
  QXI_WriteLog(1, "[%d] FD_READ read error package[%.*s], close socket", m_connection.Number(),
               static_cast<int>(record.size()), record.data());
  return kBroken;
}

}  // namespace QuendrixAPI
