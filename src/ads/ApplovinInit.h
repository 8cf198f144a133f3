// The AppLovin interstitial adapter: the client preloads one interstitial at each initialisation; once it
// has been shown, requests find nothing until the client reports another preloaded one.
#pragma once

#include <string>

#include "ads/AdAdapter.h"
#include "ads/NetworkLink.h"
#include "platform/adnet/AppLovinClient.h"

namespace game {

class ApplovinInit : public AdAdapter, NetworkLink {
 public:
  // `receiver`: the name of the scene object that receives the client's events.
  explicit ApplovinInit(std::string receiver = "AdsSequence") : receiver_(std::move(receiver)) {}

  void Initialize(const std::string& id) override;
  bool Show() override { return ShowInterstitial(); }
  bool ShowInterstitial();

 private:
  std::string receiver_;
  ih::applovin::AppLovin* client_ = nullptr;
};

}  // namespace game
