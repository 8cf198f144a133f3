// The Audience Network interstitial adapter: a new interstitial object of the placement at each
// initialisation, after each impression (so the next ad loads while this one shows) and after a show
// request that found none loaded. Once any of its ads has loaded it counts as loaded; a show request
// then reports shown only when the current object really went on screen.
#pragma once

#include <memory>
#include <string>

#include "ads/AdAdapter.h"
#include "ads/NetworkLink.h"
#include "platform/adnet/AudienceNetworkClient.h"

namespace game {

class FacebookInit : public AdAdapter, NetworkLink {
 public:
  // `owner`: the scene object the ad objects are registered with (the sequencer's).
  explicit FacebookInit(std::string owner = "AdsSequence") : owner_(std::move(owner)) {}

  std::unique_ptr<ih::audience::InterstitialAd> interstitialAd;
  bool isLoaded = false;
  std::string Unit_id;

  void Initialize(const std::string& id) override;
  bool Show() override { return ShowInterstitial(); }
  bool ShowInterstitial();

 private:
  std::string owner_;
};

}  // namespace game
