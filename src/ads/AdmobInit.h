// The AdMob interstitial adapter: one interstitial object per ad unit, loaded ahead of time and again
// after each close and after a show request that found nothing loaded.
#pragma once

#include <memory>
#include <string>

#include "ads/AdAdapter.h"
#include "ads/NetworkLink.h"
#include "platform/adnet/AdMobClient.h"

namespace game {

class AdmobInit : public AdAdapter, NetworkLink {
 public:
  std::unique_ptr<ih::admob::InterstitialAd> interstitial;

  void Initialize(const std::string& id) override { RequestInterstitial(id); }
  bool Show() override { return ShowAdmob(); }

  void RequestInterstitial(const std::string& id);
  bool ShowAdmob();
};

}  // namespace game
