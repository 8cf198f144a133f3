// HTTP GET in the background through libcurl: TLS always verified, a total timeout, a cap on the body,
// http and https only (and file:// when asked, for bundled defaults). One worker thread serves all
// requests of a client; destroying the client cancels what is still in flight and stops the worker.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/app/HttpRequest.h"

namespace ih {

struct HttpOptions {
  std::chrono::milliseconds timeout{10'000};
  std::size_t maxBodyBytes = 1 << 20;
  // Allows file:// addresses (never as the target of a redirect), read at once as regular files.
  bool allowFile = false;
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Never null. A refused address gives a request that is already done.
  std::shared_ptr<HttpRequest> Get(std::string_view url, const HttpOptions& options = {});

 private:
  static void ReadLocalFile(HttpRequest& request, const HttpOptions& options);

  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace ih
