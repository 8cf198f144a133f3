// A tiny HTTP server on 127.0.0.1 (ephemeral port) for the client tests: one thread, canned answers by
// path. A "silent" answer reads the request and never replies, holding the connection until the server
// stops.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace ih::test {

class TestHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool sendLength = true;  // without Content-Length the body ends when the connection closes
    bool silent = false;
    std::string headers;  // extra header lines, each ending in "\r\n"
  };
  static Answer Page(std::string body, int status = 200) {
    return {status, std::move(body), true, false, ""};
  }
  static Answer Stream(std::string body) { return {200, std::move(body), false, false, ""}; }
  static Answer Redirect(const std::string& location) {
    return {302, "", true, false, "Location: " + location + "\r\n"};
  }
  static Answer Silent() { return {200, "", true, true, ""}; }

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  void On(const std::string& path, Answer answer);
  std::string Url(std::string_view path) const;
  int Port() const { return port_; }
  // Connections accepted so far.
  int Connections() const { return connections_.load(); }

 private:
  void Serve();
  std::string Respond(const std::string& request, bool* silent);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::thread thread_;
};

}  // namespace ih::test
