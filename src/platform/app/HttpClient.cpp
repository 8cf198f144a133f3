/*
 * Runs HTTP GETs on one worker thread that drives a libcurl multi handle. Get checks the address,
 * then either finishes the request on the spot (refusals, local files, setup failures) or
 * configures an easy handle and queues it under the mutex. The worker takes queued transfers over,
 * lets libcurl move the data, and hands each outcome to its request through Finish. The request's
 * atomic result publishes its other fields to the polling thread, so reading an outcome needs no
 * lock.
 */
#include "platform/app/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/app/Url.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace ih {
namespace {

// The static local runs the global initialisation once per process, even when several threads
// arrive together. Later calls reuse the outcome, failed or not.
bool CurlReady() {
  static const bool ready = [] {
    CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) Log(std::string("HttpClient: libcurl cannot start: ") + curl_easy_strerror(rc));
    return rc == CURLE_OK;
  }();
  return ready;
}

// One transfer as the worker sees it; the easy handle belongs to it.
struct Transfer {
  // The handle is cleaned up before body and errorText are destroyed, as libcurl holds pointers
  // into this object. It must have left the multi handle by then.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
  std::shared_ptr<HttpRequest> request;
  CURL* easy = nullptr;
  std::size_t maxBodyBytes = 0;
  long timeoutMs = 0;
  bool tooLarge = false;
  std::string body;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::size_t bytes = size * count;
  // The body never exceeds the cap, so the subtraction cannot wrap. With a cap of 1048576 and
  // 1048000 bytes held, 576 remain and a chunk of 1000 is rejected.
  if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
    transfer->tooLarge = true;
    return 0;  // anything but `bytes` makes libcurl abort the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

}  // namespace

// While the request is pending the worker may be writing error_, so callers get a separate empty
// string instead.
const std::string& HttpRequest::Error() const {
  static const std::string none;
  return Done() ? error_ : none;
}

const std::string& HttpRequest::Body() const {
  static const std::string none;
  return Done() ? body_ : none;
}

std::shared_ptr<HttpRequest> HttpRequest::Create(std::string url) {
  return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
}

void HttpRequest::Finish(HttpResult result, long status, std::string error, std::string body) {
  status_ = status;
  error_ = std::move(error);
  body_ = std::move(body);
  // This store must come last: it pairs with the acquire load in Done(), so whoever sees a result
  // other than Pending also sees the status, error and body complete.
  result_.store(result, std::memory_order_release);
}

struct HttpClient::Worker {
  Worker() : multi(curl_multi_init()) {}
  ~Worker() { curl_multi_cleanup(multi); }

  void Run();
  static void Complete(Transfer& transfer, CURLcode code);
  static void Cancel(Transfer& transfer) {
    transfer.request->Finish(HttpResult::Cancelled, 0, "cancelled: the HTTP client was shut down", {});
  }

  CURLM* multi;
  std::thread thread;
  std::mutex mutex;
  bool stopping = false;                            // guarded by mutex
  std::vector<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
};

void HttpClient::Worker::Run() {
  std::vector<std::unique_ptr<Transfer>> active;
  for (;;) {
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      for (std::unique_ptr<Transfer>& transfer : incoming) {
        // Transfers are added here and not in Get, because a multi handle may be used by only one
        // thread at a time, wakeup aside.
        CURLMcode rc = curl_multi_add_handle(multi, transfer->easy);
        if (rc != CURLM_OK) {
          // The failed transfer stays in incoming, and the clear below frees it with its easy
          // handle.
          transfer->request->Finish(HttpResult::TransportError, 0, curl_multi_strerror(rc), {});
          continue;
        }
        active.push_back(std::move(transfer));
      }
      incoming.clear();
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message does not survive removing its handle.
      CURL* easy = message->easy_handle;
      CURLcode code = message->data.result;
      // The handle leaves the multi handle before erase destroys the Transfer, whose destructor
      // cleans it up.
      curl_multi_remove_handle(multi, easy);
      auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->easy == easy; });
      if (it == active.end()) continue;
      Complete(**it, code);
      active.erase(it);
    }
    // Sleeps until a socket is ready, a curl timer is due, or Get/the destructor wakes it.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (std::unique_ptr<Transfer>& transfer : active) {
    curl_multi_remove_handle(multi, transfer->easy);
    Cancel(*transfer);
  }
  // Transfers queued since the last pass were never given to libcurl, so they only need an
  // outcome; without one a poller would see Pending forever.
  std::lock_guard lock(mutex);
  for (std::unique_ptr<Transfer>& transfer : incoming) Cancel(*transfer);
  incoming.clear();
}

void HttpClient::Worker::Complete(Transfer& transfer, CURLcode code) {
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  HttpRequest& request = *transfer.request;
  // libcurl reports CURLE_OK for a 404 too, since the transfer itself worked, so the status
  // decides here.
  if (code == CURLE_OK && status >= 400) {
    request.Finish(HttpResult::HttpStatus, status, "HTTP status " + std::to_string(status),
                   std::move(transfer.body));
  } else if (code == CURLE_OK) {
    request.Finish(HttpResult::Ok, status, {}, std::move(transfer.body));
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    // When WriteBody stops a transfer, libcurl reports a write error; the tooLarge flag is what
    // tells the real cause.
    request.Finish(HttpResult::TooLarge, status,
                   "response body larger than " + std::to_string(transfer.maxBodyBytes) + " bytes", {});
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    request.Finish(HttpResult::Timeout, status,
                   "timed out after " + std::to_string(transfer.timeoutMs) + " ms", {});
  } else {
    std::string text = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    // Only a redirect can reach an unsupported scheme: the address itself was checked in Get.
    HttpResult result = code == CURLE_UNSUPPORTED_PROTOCOL ? HttpResult::Refused : HttpResult::TransportError;
    request.Finish(result, status, std::move(text), {});
  }
}

// A file the caller allows (the copy shipped with the assets) is read at once, as every file of the game
// is read: a regular file (a FIFO never blocks), no larger than the body cap.
void HttpClient::ReadLocalFile(HttpRequest& request, const HttpOptions& options) {
  const std::string path = FilePathOf(request.Url());
  if (path.empty()) {
    request.Finish(HttpResult::Refused, 0, "refused address: not a local file's address", {});
    return;
  }
  std::string body;
  FileError error;
  if (ReadFile(path, body, error, options.maxBodyBytes, Links::Follow)) {
    request.Finish(HttpResult::Ok, 0, {}, std::move(body));
    return;
  }
  const HttpResult result =
      error.kind == FileError::Kind::TooLarge ? HttpResult::TooLarge : HttpResult::TransportError;
  request.Finish(result, 0, path + " " + error.text, {});
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(worker_->mutex);
    // Set under the mutex, then wake, then join: without the wakeup the worker could sleep up to a
    // second in its poll.
    worker_->stopping = true;
  }
  if (worker_->multi) curl_multi_wakeup(worker_->multi);
  if (worker_->thread.joinable()) worker_->thread.join();
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string_view url, const HttpOptions& options) {
  std::shared_ptr<HttpRequest> request = HttpRequest::Create(std::string(url));
  std::string scheme = UrlScheme(url);
  bool allowed = scheme == "http" || scheme == "https" || (options.allowFile && scheme == "file");
  if (!allowed || HasControlCharacters(url)) {
    std::string why = !allowed ? (scheme.empty() ? "no scheme" : "scheme '" + scheme + "' is not allowed")
                               : "the address holds control characters";
    request->Finish(HttpResult::Refused, 0, "refused address: " + why, {});
    return request;
  }

  if (scheme == "file") {
    ReadLocalFile(*request, options);
    return request;
  }

  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->maxBodyBytes = options.maxBodyBytes;
  transfer->timeoutMs = static_cast<long>(options.timeout.count());
  if (!CurlReady() || !worker_->multi || !(transfer->easy = curl_easy_init())) {
    request->Finish(HttpResult::TransportError, 0, "HTTP is unavailable: libcurl could not be set up", {});
    return request;
  }
  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer->timeoutMs);
  // This stops a transfer whose announced length is over the cap; WriteBody counts the bytes that
  // actually arrive.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "IronHowl");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  // The pointer stays valid when the unique_ptr moves into the queue and on to the worker, as the
  // Transfer itself does not move.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);

  {
    std::lock_guard lock(worker_->mutex);
    worker_->incoming.push_back(std::move(transfer));
    // The thread starts with the first queued transfer; checking under the mutex keeps concurrent
    // calls from starting two.
    if (!worker_->thread.joinable()) worker_->thread = std::thread(&Worker::Run, worker_.get());
  }
  curl_multi_wakeup(worker_->multi);
  return request;
}

}  // namespace ih
