/*
 * Finds the ad service on demand and keeps it with its main-loop link; until one is found, each
 * request looks again and posted calls are dropped.
 */
#include "ads/NetworkLink.h"

#include "platform/core/Runtime.h"

namespace game {

ih::AdService* NetworkLink::Service() {
  if (service_) return service_;
  service_ = ih::AdService::Current();
  if (service_)
    mainLoop_ = std::make_unique<ih::MainLoopLink>(service_->mainLoop());
  else if (ih::Runtime::Exists())
    ih::RT().LogOnce("ads.no-service", "Ads: the program runs no ad service; no ad is loaded or shown");
  return service_;
}

void NetworkLink::OnMainLoop(std::function<void()> call) const {
  if (mainLoop_) mainLoop_->Post(std::move(call));
}

}  // namespace game
