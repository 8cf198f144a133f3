/*
 * Hooks one shared relay to the sequencer's two static rewarded-video events in Open and takes it
 * off again in Close. Both build their handlers from the same relay and method, which is how the
 * subscription to remove is identified.
 */
#include "store/RewardedVideoRelay.h"

#include "ads/AdsSequence.h"
#include "platform/adnet/AdService.h"
#include "platform/core/Runtime.h"

namespace game {

std::shared_ptr<RewardedVideoRelay> RewardedVideoRelay::Open(std::function<void()> completed,
                                                             std::function<void()> closed) {
  ih::AdService* service = ih::AdService::Current();
  if (!service) {
    ih::RT().LogOnce("store.no-ads",
                     "Store: the program runs no ad service; rewarded videos pay nothing here");
    return nullptr;
  }
  auto relay =
      std::make_shared<RewardedVideoRelay>(service->mainLoop(), std::move(completed), std::move(closed));
  AdsSequence::onRewardedVideoAdCompletedEvent.Subscribe(
      RewardHandler::OfShared<&RewardedVideoRelay::Completed>(relay));
  AdsSequence::onRewardedVideoAdClosedEvent.Subscribe(
      RewardHandler::OfShared<&RewardedVideoRelay::Closed>(relay));
  return relay;
}

void RewardedVideoRelay::Close(std::shared_ptr<RewardedVideoRelay>& relay) {
  // Makes Close harmless after an Open that returned null, and on a second call, since the first
  // one resets the pointer.
  if (!relay) return;
  // The link closes before the handlers come off, so an event raised in between meets a closed
  // link.
  relay->link_.Close();
  AdsSequence::onRewardedVideoAdCompletedEvent.Unsubscribe(
      RewardHandler::OfShared<&RewardedVideoRelay::Completed>(relay));
  AdsSequence::onRewardedVideoAdClosedEvent.Unsubscribe(
      RewardHandler::OfShared<&RewardedVideoRelay::Closed>(relay));
  relay.reset();
}

}  // namespace game
