#pragma once

#include <string>

namespace QuendrixAPI::platform {

int ProcessId();

// The host program's file. Empty when the system does not tell.
std::string ExecutablePath();
// Ends with '/'. It is "./" when the system does not tell.
std::string ExecutableDirectory();

// Each thread of the library begins with this. It takes the name that debuggers and process viewers show, cut to 15
// characters, and from then on a write beyond the file size limit fails without raising a signal.
void BecomeLibraryThread(const char* name);
bool IsLibraryThread();

}  // namespace QuendrixAPI::platform
