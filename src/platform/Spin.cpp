#include "platform/Spin.h"

#include <sched.h>
#include <unistd.h>

namespace QuendrixAPI::platform {

bool HasSeveralCores() {
  static const bool several = [] {
    cpu_set_t allowed;
    // The call fails when the machine has more cores than the set can hold.
    return sched_getaffinity(getpid(), sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) > 1;
  }();
  return several;
}

void RestProcessor() {
#if defined(__x86_64__) || defined(__i386__)
  for (int i = 0; i < 8; ++i) __builtin_ia32_pause();
#endif
}

}  // namespace QuendrixAPI::platform
