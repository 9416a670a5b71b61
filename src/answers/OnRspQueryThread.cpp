#include "answers/OnRspQueryThread.h"

namespace QuendrixAPI {

COnRspQueryThread::COnRspQueryThread(MessageQueue& answers, const TraderTable& instances)
    : CWorker("qx-query-rsp", answers, instances,
              {
                  {kTooManyRequests, HandleRspError},
                  {kNoPermission, HandleRspError},
                  {kNotRealised, HandleRspError},
                  {kBadInput, HandleRspError},
                  {kNotLoggedIn, HandleRspError},
              }) {}

}  // namespace QuendrixAPI
