// The Unity Ads adapter: interstitials from the default placement and rewarded videos from a named one.
// Unity Ads keeps its placements loaded by itself; a finished rewarded view raises the completion event.
#pragma once

#include <string>

#include "ads/AdAdapter.h"
#include "ads/NetworkLink.h"
#include "platform/adnet/UnityAdsClient.h"

namespace game {

class UnityInit : public UnityAdsAdapter, NetworkLink {
 public:
  std::string Zone;  // the placement of the last rewarded request; empty before the first

  void Initialize(const std::string& id) override;
  bool Show() override;
  bool ShowRewardedAd(const std::string& zone) override;
  void Loadreward() override;

  // Callback thread.
  static void HandleShowResult(ih::unityads::ShowResult result);

 private:
  ih::unityads::Advertisement* ads_ = nullptr;
};

}  // namespace game
