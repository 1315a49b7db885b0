// A private X server (Xvfb) for tests of the SDL display: started on a free display number,
// stopped with the object.
#pragma once

#include <sys/types.h>

#include <string>

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts Xvfb and waits until it accepts clients; false when Xvfb is missing or fails.
  bool Start();
  void Stop();
  // ":N" once started.
  const std::string& DisplayName() const { return m_display; }

 private:
  pid_t m_pid = -1;
  std::string m_display;
};
