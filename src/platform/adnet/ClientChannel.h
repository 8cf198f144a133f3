// What one ad client object shares with the deliveries in flight for it. The callback thread runs each
// delivery under the channel's lock and only while the client is attached; the client detaches when it
// goes, which waits for a delivery that is running. So a listener is never called after its client is
// gone, and the client's listeners and state change under the same lock as they are read. The lock may
// be taken again by the thread holding it: a listener can call its client.
#pragma once

#include <memory>
#include <mutex>

namespace ih {

class ClientChannel {
 public:
  // Runs `call` under the lock if the client is still there; false when it is not.
  template <class Call>
  bool Run(Call&& call) {
    std::lock_guard lock(mutex_);
    if (!attached_) return false;
    call();
    return true;
  }
  void Detach() {
    std::lock_guard lock(mutex_);
    attached_ = false;
  }
  std::recursive_mutex& mutex() { return mutex_; }

 private:
  std::recursive_mutex mutex_;
  bool attached_ = true;
};

using ChannelPtr = std::shared_ptr<ClientChannel>;

}  // namespace ih
