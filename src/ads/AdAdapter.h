// What the sequencer needs of an ad network adapter. The sequencer calls these on the main thread only.
#pragma once

#include <string>

namespace game {

class AdAdapter {
 public:
  virtual ~AdAdapter() = default;
  // Initialises the network with this adapter's identifier; runs each time a configuration is applied.
  virtual void Initialize(const std::string& id) = 0;
  // Shows an ad; true when the network reports it shown, false lets the sequencer try the next network.
  virtual bool Show() = 0;
};

// A rewarded-video network; Show shows a rewarded video.
class RewardedAdAdapter : public AdAdapter {
 public:
  // Checks whether a video is ready (loading one where the network needs asking) and records the
  // answer in the network's adAvailable flag.
  virtual void Loadreward() = 0;
};

// Unity Ads: one client serves interstitials (Show, the default placement) and rewarded videos of a
// named placement.
class UnityAdsAdapter : public AdAdapter {
 public:
  virtual bool ShowRewardedAd(const std::string& zone) = 0;
  virtual void Loadreward() = 0;
};

}  // namespace game
