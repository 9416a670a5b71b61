#pragma once

// Plain blocking sockets on 127.0.0.1, for the other end of a test.
namespace QuendrixAPI::test {

inline constexpr char kLoopback[] = "127.0.0.1";

// A port that is ours for as long as the object lives. It refuses connections until Listen is called.
class LoopbackPort {
 public:
  LoopbackPort();
  ~LoopbackPort();
  LoopbackPort(const LoopbackPort&) = delete;
  LoopbackPort& operator=(const LoopbackPort&) = delete;

  int Port() const { return m_port; }
  int Descriptor() const { return m_descriptor; }
  void Listen(int backlog = 128);

 private:
  int m_descriptor;
  int m_port;
};

// A connected descriptor, or -1.
int ConnectToLoopback(int port);

}  // namespace QuendrixAPI::test
