#pragma once

// The portal library turns a name server's address into a list of gateways. It is a shared library of its own, so that
// one which speaks the name server's protocol can take its place. All texts end with a NUL.

struct PortalProxyInfo {
  char user[128];
  char password[64];
  char proxyHost[32];  // empty or blank without a proxy
  int proxyPort;
  int reserved;  // always 0
};

struct PortalServer {
  char host[32];
  int port;
};

struct PortalServerList {
  int count;
  PortalServer servers[16];
};

static_assert(sizeof(PortalProxyInfo) == 232 && sizeof(PortalServerList) == 580);

#pragma GCC visibility push(default)
extern "C" {

// Begins a look-up, which belongs to the calling thread until PAPI_ExitInstance. 0, or an error code.
int PAPI_InitInstance(PortalProxyInfo proxy, PortalServerList nameServers, char selector, int);

// Fills `gateways`, waiting at most `timeoutMs` for each name server. 0, or an error code.
long PAPI_GetSwitchList(const char* listName, int, PortalServerList* gateways, int timeoutMs, int);

// Writes at most size - 1 characters and a NUL.
void PAPI_GetErrorDescribe(long code, char* text, int size);

void PAPI_ExitInstance();
}
#pragma GCC visibility pop
