#include "ApiEngineBase/ApiMessage.h"

#include "log/Log.h"

namespace QuendrixAPI {

void CApiMessage::SetText(std::string_view newText) {
  if (newText.size() > kMaxTextLength) {
    WriteLog("A text of %zu characters under key %d was cut to %zu", newText.size(), key, kMaxTextLength);
  }
  text = newText.substr(0, kMaxTextLength);
}

}  // namespace QuendrixAPI
