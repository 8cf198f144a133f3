// The ad plans of one scene slot: per ad kind, the networks to try, in order. An empty list is a plan
// that has not been set yet (no configuration and no defaults): requests for it show nothing.
#pragma once

#include <optional>
#include <vector>

#include "ads/AdMediation.h"
#include "platform/core/Fields.h"

namespace game {

struct InterstitialAds {
  std::vector<MyInterstitialAdsMediation> interstitialAndVideoDetails;
  void Fields(ih::FieldVisitor& v) { v("interstitialAndVideoDetails", interstitialAndVideoDetails); }
};

struct RewardedAds {
  std::vector<MyRewardedVideoAdsMediation> RewardedVideoDetails;
};

struct NativeAds {
  std::vector<MyNativeAdsMediation> NativeDetails;
};

struct BannerAds {
  std::vector<MyBannerAdsMediation> bannerDetail;
};

struct AdScene {
  int placeholderName = 0;
  InterstitialAds interstialScene;
  RewardedAds rewardedScene;
  std::optional<BannerAds> bannerScene;  // no banner is shown, so none is ever made
  NativeAds nativeAdScene;
};

}  // namespace game
