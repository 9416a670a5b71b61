#pragma once

#include "ApiEngineBase/Worker.h"
#include "trader/TraderApi.h"

namespace QuendrixAPI {

// One message in the hands of a handler, with the trader object it belongs to.
struct Job {
  Job(const CApiMessage& jobMessage, CThostFtdcTraderApi_impl& jobApi)
      : message(jobMessage), api(jobApi), context(jobApi.GetContext()), client(jobApi.GetClient()) {}

  // Calls the client back on this thread, under the message's request id.
  template <class Spi, class Record>
  void Respond(AnswerCallback<Spi, Record> callback, AnswerLog<Record> log, const std::type_identity_t<Record>* record,
               const ErrorRecord& error, bool isLast = true) const {
    client.Respond(callback, log, record, error, message.requestId, isLast);
  }

  // Passes an answer on to another thread, with the request's key, id and record.
  void Post(MessageQueue& queue, std::string_view answer, bool isLast) const {
    CApiMessage posted{message.instanceId, message.key, message.requestId, isLast, {}, message.record};
    posted.SetText(answer);
    queue.Push(std::move(posted));
  }

  // A client's request is judged by when it was made.
  Turn RequestTurn() const { return TurnOf(message.text, message.madeAt); }

  const CApiMessage& message;
  CThostFtdcTraderApi_impl& api;
  CContext& context;
  const ClientCallbacks& client;
};

using TraderTable = InstanceTable<CThostFtdcTraderApi_impl>;

template <class JobType>
using TraderWorker = CWorker<CThostFtdcTraderApi_impl, JobType>;

}  // namespace QuendrixAPI
