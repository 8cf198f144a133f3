// Carries the sequencer's rewarded-video events (watched to the end, closed) from the network's thread to
// the main loop, for one component while it is enabled: opened when it is enabled, closed when it is
// disabled. An event that has not been carried out by then is dropped, so a component that is disabled
// or gone is never called back. The relay is subscribed as a shared object: a raise under way on another
// thread keeps it alive, never the component.
#pragma once

#include <functional>
#include <memory>

#include "platform/adnet/MainLoopQueue.h"

namespace game {

class RewardedVideoRelay {
 public:
  // Main thread: subscribes; `completed` and `closed` (either may be empty) run on the main loop. Null
  // without an ad service.
  static std::shared_ptr<RewardedVideoRelay> Open(std::function<void()> completed,
                                                  std::function<void()> closed);
  // Main thread: unsubscribes; nothing the relay carries runs any more.
  static void Close(std::shared_ptr<RewardedVideoRelay>& relay);

  RewardedVideoRelay(ih::MainLoopQueue& queue, std::function<void()> completed, std::function<void()> closed)
      : link_(queue), completed_(std::move(completed)), closed_(std::move(closed)) {}

  // The network's thread. An event the component has no use for is not carried.
  void Completed() const {
    if (completed_) link_.Post(completed_);
  }
  void Closed() const {
    if (closed_) link_.Post(closed_);
  }

 private:
  ih::MainLoopLink link_;
  const std::function<void()> completed_;
  const std::function<void()> closed_;
};

}  // namespace game
