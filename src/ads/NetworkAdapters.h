// The adapters of the individual ad networks, owned by the sequencer for the whole run.
// The networks' clients are not wired in yet: until they are, each adapter initialises nothing and
// reports every ad as not shown, so the sequencer simply goes on through its plans.
#pragma once

#include <string>

#include "ads/AdAdapter.h"

namespace game {

// AdMob interstitial.
class AdmobInit : public AdAdapter {
 public:
  void Initialize(const std::string&) override {}
  bool Show() override { return false; }
};

// AdMob rewarded video.
class AdmobrewardedInit : public RewardedAdAdapter {
 public:
  void Initialize(const std::string&) override {}
  bool Show() override { return false; }
  void Loadreward() override {}
};

// Unity Ads, interstitial and rewarded video.
class UnityInit : public UnityAdsAdapter {
 public:
  void Initialize(const std::string&) override {}
  bool Show() override { return false; }
  bool ShowRewardedAd(const std::string&) override { return false; }
  void Loadreward() override {}
};

// AppLovin interstitial.
class ApplovinInit : public AdAdapter {
 public:
  void Initialize(const std::string&) override {}
  bool Show() override { return false; }
};

// Audience Network interstitial.
class FacebookInit : public AdAdapter {
 public:
  void Initialize(const std::string&) override {}
  bool Show() override { return false; }
};

// Audience Network rewarded video.
class FacebookReward : public RewardedAdAdapter {
 public:
  void Initialize(const std::string&) override {}
  bool Show() override { return false; }
  void Loadreward() override {}
};

// StartApp full-screen interstitial; its identifier is the client's application identifier setting.
class StartAppint : public AdAdapter {
 public:
  void Initialize(const std::string&) override {}
  bool Show() override { return false; }
};

}  // namespace game
