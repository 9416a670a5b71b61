// An extension that does what its parameter says, and tells through the log what was called.

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int (*g_push)(int, char*, int);
void (*g_log)(const char*);
const char* g_parameter;

bool Asked(const char* behaviour) { return std::strcmp(g_parameter, behaviour) == 0; }

void Push(char* data, int length) {
  // std::to_string would bring a unique symbol, and the loader never unloads a library that has one.
  char line[32];
  std::snprintf(line, sizeof line, "push gave %d", g_push(0x01020304, data, length));
  g_log(line);
}

void PushSamples() {
  // Writing to a literal, or behind it, would crash.
  Push(const_cast<char*>("B|1\0B|2"), 7);
  Push(std::string(9000, 'B').data(), 9000);
  Push(nullptr, 1);
  Push(const_cast<char*>("B"), -1);
}

}  // namespace

extern "C" {

int QXI_ExtDLL_Init(const char* directory, const char* parameter, int (*push)(int, char*, int),
                    void (*log)(const char*)) {
  g_push = push;
  g_log = log;
  g_parameter = parameter;
  if (Asked("throw in init")) throw 1;
  if (Asked("refuse")) return 3;
  if (Asked("push")) PushSamples();
  if (std::strncmp(parameter, "echo", 4) == 0) log((std::string(directory) + " <" + parameter + ">").c_str());
  return 0;
}

int QXI_ExtDLL_GetDllInfo(char* buffer, int size) {
  std::snprintf(buffer, size, "sample of %d", size);
  if (Asked("throw later")) throw 1;
  return 0;
}

int QXI_ExtDLL_CleanUp() {
  if (Asked("throw later")) throw 1;
  g_log("cleaned up");
  return 0;
}

int QXI_ExtDLL_Start() { return 0; }
int QXI_ExtDLL_Stop() { return 0; }
#ifndef WITHOUT_KILL
int QXI_ExtDLL_Kill() { return 0; }
#endif
}
