#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace QuendrixAPI {

class ExtDll;

// The extension libraries that "QXInterM.ini" beside the host program names. The callbacks that they get carry no
// context, so only one manager may have extensions loaded at a time.
class ExtDllManager {
 public:
  // Puts one finished item (the records, a NUL and the connection number) into the push queue and returns the queue's
  // result. Called on the extensions' threads, and never after UnloadAll has returned.
  using QueueItem = std::function<int(std::string_view item)>;

  explicit ExtDllManager(QueueItem queueItem);
  ~ExtDllManager();

  // An extension that is missing or faulty is logged and left out.
  void LoadAll();
  // Also run by the destructor.
  void UnloadAll();

 private:
  const QueueItem m_queueItem;
  std::vector<std::unique_ptr<ExtDll>> m_extensions;
};

}  // namespace QuendrixAPI
