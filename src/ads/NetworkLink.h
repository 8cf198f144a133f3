// What every network adapter shares: the ad service the program runs (found when first needed) and the
// way back to the main loop for the clients' callbacks, which arrive on the service's callback thread.
// An adapter's clients are its members declared after this base, so they go (and stop calling back)
// before the way back closes.
#pragma once

#include <functional>
#include <memory>

#include "platform/adnet/AdService.h"
#include "platform/adnet/MainLoopQueue.h"

namespace game {

class NetworkLink {
 protected:
  NetworkLink() = default;
  ~NetworkLink() = default;

  // Main thread. Null, said once in the log, when the program runs no ad service.
  ih::AdService* Service();
  // Callback thread: `call` runs on the main loop's next frame, unless the adapter has gone by then.
  void OnMainLoop(std::function<void()> call) const;

 private:
  ih::AdService* service_ = nullptr;
  std::unique_ptr<ih::MainLoopLink> mainLoop_;
};

}  // namespace game
