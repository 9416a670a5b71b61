#pragma once

#include <string>

namespace QuendrixAPI::platform {

int ProcessId();

// The host program's file. Empty when the system does not tell.
std::string ExecutablePath();
// Ends with '/'. It is "./" when the system does not tell.
std::string ExecutableDirectory();

// The name that debuggers and process viewers show, cut to 15 characters.
void NameThisThread(const char* name);

}  // namespace QuendrixAPI::platform
