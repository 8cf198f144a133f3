/*
 * Loads and shows Audience Network rewarded videos, holding the next video separately from those
 * still on screen. Show marks the current object, Initialize moves a marked one into showing_, and
 * the close callback releases it through Retire.
 */
#include "ads/FacebookReward.h"

#include <algorithm>

#include "ads/AdAvailable.h"
#include "ads/AdsSequence.h"
#include "platform/core/Log.h"

namespace game {

void FacebookReward::Initialize(const std::string& id) {
  Unit_id = id;
  ih::AdService* service = Service();
  if (!service) return;
  // Moving the object out first keeps the assignment below from destroying a video that is still
  // playing.
  if (rewardedVideoAd && currentShowing_) showing_.push_back(std::move(rewardedVideoAd));
  currentShowing_ = false;
  rewardedVideoAd = std::make_unique<ih::audience::RewardedVideoAd>(*service, id);
  ih::audience::RewardedVideoAd* ad = rewardedVideoAd.get();
  ad->Register(owner_);
  ad->DidLoad.Set([this] { OnMainLoop([this] { isLoaded = true; }); });
  ad->WillLogImpression.Set([this] { OnMainLoop([this] { Initialize(Unit_id); }); });
  ad->DidComplete.Set([] { AdsSequence::onRewardedVideoAdCompleted(); });
  ad->DidClose.Set([this, ad] {
    AdsSequence::onRewardedVideoAdClosed();
    // Retire can destroy the object whose close callback is running, so it is handed to the main
    // loop.
    OnMainLoop([this, ad] { Retire(ad); });
  });
  ad->LoadAd();
}

void FacebookReward::Retire(ih::audience::RewardedVideoAd* ad) {
  std::erase_if(showing_, [ad](const auto& kept) { return kept.get() == ad; });
  if (rewardedVideoAd.get() == ad) currentShowing_ = false;
}

void FacebookReward::Loadreward() {
  if (!isLoaded) {
    Initialize(Unit_id);
    adAvailable::FbRewardLoaded = false;
  } else {
    adAvailable::FbRewardLoaded = true;
  }
}

bool FacebookReward::ShowReward() {
  if (!isLoaded || !rewardedVideoAd) {
    Initialize(Unit_id);
    return false;
  }
  ih::LogDebug("2");
  currentShowing_ = rewardedVideoAd->Show();
  return currentShowing_;
}

}  // namespace game
