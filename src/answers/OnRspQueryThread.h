#pragma once

#include "answers/Answer.h"

namespace QuendrixAPI {

// Turns each row that the query thread posts into a record and a callback, and answers the local queries.
class COnRspQueryThread final : public TraderWorker<Answer> {
 public:
  COnRspQueryThread(MessageQueue& answers, const TraderTable& instances);
};

}  // namespace QuendrixAPI
