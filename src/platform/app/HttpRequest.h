// One HTTP GET started by HttpClient. The transfer runs in the background; the main loop polls Done()
// and then reads the outcome, which no longer changes.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace ih {

enum class HttpResult {
  Pending,
  Ok,              // the body arrived (status below 400, or a file read)
  HttpStatus,      // the server answered with a status of 400 or more; Status() tells which
  Refused,         // an address or redirect of a scheme that is not allowed; nothing was sent there
  Timeout,         // the whole transfer took longer than the timeout
  TooLarge,        // the body was longer than the cap; nothing of it is kept
  TransportError,  // no answer: name lookup, connection, TLS, a missing file
  Cancelled,       // the client was destroyed before the transfer ended
};

class HttpRequest {
 public:
  bool Done() const { return result_.load(std::memory_order_acquire) != HttpResult::Pending; }
  HttpResult Result() const { return result_.load(std::memory_order_acquire); }
  // A message when the request failed in any way; empty while pending and on success.
  const std::string& Error() const;
  // The HTTP status once done; 0 when no HTTP answer came (transport failures, refusals, files).
  long Status() const { return Done() ? status_ : 0; }
  // The body once done: the document on success, the server's own text with an error status, empty
  // after other failures.
  const std::string& Body() const;
  const std::string& Url() const { return url_; }

 private:
  friend class HttpClient;
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  static std::shared_ptr<HttpRequest> Create(std::string url);
  // Called once, from the worker (or from Get for refusals), before anyone reads the outcome.
  void Finish(HttpResult result, long status, std::string error, std::string body);

  const std::string url_;
  std::string error_;
  std::string body_;
  long status_ = 0;
  std::atomic<HttpResult> result_{HttpResult::Pending};
};

}  // namespace ih
