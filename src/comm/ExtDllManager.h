#pragma once

#include <memory>
#include <vector>

namespace QuendrixAPI {

class ExtDll;
class PushQueue;

// The extension libraries that "QXInterM.ini" beside the host program names. The callbacks that they get carry no
// context, so only one manager may have extensions loaded at a time.
class ExtDllManager {
 public:
  // The extensions push into the queue from their own threads, and never after UnloadAll has returned.
  explicit ExtDllManager(PushQueue& pushQueue);
  ~ExtDllManager();

  // An extension that is missing or faulty is logged and left out.
  void LoadAll();
  // Also run by the destructor.
  void UnloadAll();

 private:
  PushQueue& m_pushQueue;
  std::vector<std::unique_ptr<ExtDll>> m_extensions;
};

}  // namespace QuendrixAPI
