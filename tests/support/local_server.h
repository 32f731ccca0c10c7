#pragma once
// A web server on 127.0.0.1 for tests that make web requests, and helpers to
// wait for the game's requests to come back. Link the test with cpp-httplib.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

class LocalServer {
 public:
  /// Routes go on `http` before Start.
  httplib::Server http;

  LocalServer() {
    // Handlers that wait (slow answers) give up when the server stops.
    http.new_task_queue = [] { return new httplib::ThreadPool(8); };
  }
  ~LocalServer() { Stop(); }

  void Start() {
    port_ = http.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http.listen_after_bind(); });
    // The socket listens from the bind on; early connections wait in its backlog.
  }
  void Stop() {
    stopping_ = true;
    if (thread_.joinable()) {
      http.stop();
      thread_.join();
    }
  }
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  /// Sleeps up to `seconds` in small steps, ending early when the server stops.
  void Linger(double seconds) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping_ && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

 private:
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
};

/// A port on 127.0.0.1 that nothing listens on (bound, then released).
inline int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

/// Calls `pump` until `done` holds or `seconds` of wall time pass; returns `done()`.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& pump, double seconds = 10) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testsupport
