// The Audience Network rewarded-video adapter: a new video object of the placement at each
// initialisation, after each impression and whenever a check or show request finds none loaded. An
// object whose video is on screen is kept until it closes, so its completion still counts; a finished
// view raises the completion event.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/AdAdapter.h"
#include "ads/NetworkLink.h"
#include "platform/adnet/AudienceNetworkClient.h"

namespace game {

class FacebookReward : public RewardedAdAdapter, NetworkLink {
 public:
  explicit FacebookReward(std::string owner = "AdsSequence") : owner_(std::move(owner)) {}

  std::unique_ptr<ih::audience::RewardedVideoAd> rewardedVideoAd;
  bool isLoaded = false;
  std::string Unit_id;

  void Initialize(const std::string& id) override;
  bool Show() override { return ShowReward(); }
  void Loadreward() override;
  bool ShowReward();

 private:
  void Retire(ih::audience::RewardedVideoAd* ad);

  std::string owner_;
  bool currentShowing_ = false;
  std::vector<std::unique_ptr<ih::audience::RewardedVideoAd>> showing_;  // replaced while on screen
};

}  // namespace game
