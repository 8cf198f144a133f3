// The two shapes of client callbacks: AdEvent, a list of handlers that each `Add` extends (as the AdMob
// client's events), and AdCallback, one handler that each `Set` replaces (as the Audience Network and
// StartApp clients' callbacks). Both belong to a client's channel: changes take its lock, and the client
// raises them on the callback thread under that lock.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/adnet/ClientChannel.h"

namespace ih {

template <class... A>
class AdEvent {
 public:
  using Handler = std::function<void(A...)>;
  using HandlerId = int;

  explicit AdEvent(ClientChannel& channel) : channel_(channel) {}

  HandlerId Add(Handler handler) {
    std::lock_guard lock(channel_.mutex());
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Remove(HandlerId id) {
    std::lock_guard lock(channel_.mutex());
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  size_t size() const {
    std::lock_guard lock(channel_.mutex());
    return handlers_.size();
  }
  // Under the channel's lock.
  void Raise(A... args) const {
    for (const Entry& e : handlers_) e.handler(args...);
  }

 private:
  struct Entry {
    HandlerId id;
    Handler handler;
  };
  ClientChannel& channel_;
  std::vector<Entry> handlers_;
  HandlerId lastId_ = 0;
};

template <class... A>
class AdCallback {
 public:
  using Handler = std::function<void(A...)>;

  explicit AdCallback(ClientChannel& channel) : channel_(channel) {}

  void Set(Handler handler) {
    std::lock_guard lock(channel_.mutex());
    handler_ = std::move(handler);
  }
  // Under the channel's lock.
  void Raise(A... args) const {
    if (handler_) handler_(args...);
  }

 private:
  ClientChannel& channel_;
  Handler handler_;
};

}  // namespace ih
