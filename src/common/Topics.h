#pragma once

namespace QuendrixAPI {

// Field 3 of a pushed record as everything above the communication layer sees it: the server's number plus 1000.
enum TopicNumber {
  kTopicOrder = 16002,
  kTopicConditionalOrder = 16003,
  kTopicOrderChange = 16004,
  kTopicTrade = 16005,
  kTopicNotice = 16006,
  kTopicForcedDisconnection = 16007,
  kTopicCombOrder = 16008,
  kTopicCombOrderChange = 16009,
  kTopicBankTransfer = 16011,
  kTopicExecOrder = 16012,
  kTopicExecOrderChange = 16013,
  kTopicQuote = 16014,
  kTopicQuoteChange = 16015,
};

// The fields that every pushed record begins with.
namespace push_field {
inline constexpr int kKind = 0;
inline constexpr int kMark = 1;
inline constexpr int kSequenceList = 2;
inline constexpr int kTopic = 3;
}  // namespace push_field

// Where the client wants a stream to begin.
enum ResumeType { kResumeFromStart = 0, kResumeFromLastReceived = 1, kResumeFromLogin = 2 };

}  // namespace QuendrixAPI
