/*
 * Serves canned HTTP answers from one background thread that polls the listening socket and the
 * open connections together. The constructor binds a free loopback port and starts Serve(), which
 * collects a request until its blank line, asks Respond() for the text and closes the connection
 * after sending. On() fills the answer table from the test's thread, so the table is guarded by a
 * mutex, while the stop flag and the connection count are atomics.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace ih::test {
namespace {

struct Connection {
  // Set to -1 once closed; Serve() drops such entries at the end of the pass.
  int fd;
  std::string request;
  bool silent = false;
};

void SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // The client may hang up early, for instance when a body passes its cap. MSG_NOSIGNAL turns
    // that into an error return instead of a SIGPIPE that would end the test process.
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

TestHttpServer::TestHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname() then reads back for Url().
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(listener_, 16) == 0 &&
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port_ = ntohs(address.sin_port);
  // Started last, because the thread uses listener_ at once.
  thread_ = std::thread(&TestHttpServer::Serve, this);
}

TestHttpServer::~TestHttpServer() {
  // Serve() sees the flag after at most about one 20 ms poll. The join comes before the close, so
  // the listener is not closed while the thread still polls it.
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

void TestHttpServer::On(const std::string& path, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(answer);
}

std::string TestHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string TestHttpServer::Respond(const std::string& request, bool* silent) {
  // "GET /path HTTP/1.1"
  std::size_t start = request.find(' ') + 1;
  // For "GET /slow HTTP/1.1" start is 4 and the next space is at 9, which gives the 5 characters
  // "/slow".
  std::string path = request.substr(start, request.find(' ', start) - start);
  std::lock_guard lock(mutex_);
  auto it = answers_.find(path);
  Answer answer = it != answers_.end() ? it->second : Page("no such page", 404);
  *silent = answer.silent;
  std::string response =
      "HTTP/1.1 " + std::to_string(answer.status) + " Canned\r\nConnection: close\r\n" + answer.headers;
  if (answer.sendLength) response += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
  return response + "\r\n" + answer.body;
}

void TestHttpServer::Serve() {
  std::vector<Connection> connections;
  while (!stopping_) {
    std::vector<pollfd> fds{{listener_, POLLIN, 0}};
    for (const Connection& c : connections)
      fds.push_back({c.fd, static_cast<short>(c.silent ? 0 : POLLIN), 0});
    if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
    if (fds[0].revents & POLLIN) {
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd >= 0) {
        connections.push_back({fd, {}});
        ++connections_;
      }
    }
    // Entry i belongs to connection i - 1, since entry 0 is the listener. The bound is fds.size(),
    // as a connection accepted in this pass has no poll entry yet.
    for (std::size_t i = 1; i < fds.size(); ++i) {
      Connection& c = connections[i - 1];
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
      if (n <= 0) {
        ::close(c.fd);
        // Marked rather than erased here, since erasing would shift the pairing with fds.
        c.fd = -1;
        continue;
      }
      c.request.append(buffer, static_cast<std::size_t>(n));
      if (c.request.find("\r\n\r\n") == std::string::npos) continue;
      std::string response = Respond(c.request, &c.silent);
      if (c.silent) continue;
      SendAll(c.fd, response);
      ::close(c.fd);
      c.fd = -1;
    }
    std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
  }
  for (const Connection& c : connections) ::close(c.fd);
}

}  // namespace ih::test
