// The ad networks' identifiers: opaque texts whose form belongs to each network. Editor values stand
// until a configuration (fetched or stored) overwrites the ones it carries.
#pragma once

#include <string>

#include "platform/core/Fields.h"

namespace game {

// Carries the identifiers as plain strings, without checking them, and lists them to a field
// visitor through Fields. The sequencer overwrites nine of them from its identifier list; the two
// Chartboost, two Kidoz and two banner entries are not among those and keep their values there. An
// empty string is therefore possible in each of the nine, when the list or the settings store has
// nothing for it.
struct AdNetworkIDs {
  std::string ChartboostAppID;
  std::string ChartboostAppSignature;
  std::string AdmobBannerAdUnitID;
  std::string AdmobInterstitialAdUnitID;
  std::string AdmobRewardedVideoAdUnitID;
  std::string AdmobNativeAdUnitID;
  std::string UnityadsAppID;
  std::string ApplovinID;
  std::string FacebookBannerId;
  std::string FacebookInterstitialUnitId;
  std::string FacebookRewardedUnitId;
  std::string FacebookNativeId;
  std::string StartappApplicationId;
  std::string KidozPubId;
  std::string KidozSecToken;

  // Each key is spelled like its member, so renaming a member alone leaves the visited name as it
  // was.
  void Fields(ih::FieldVisitor& v) {
    v("ChartboostAppID", ChartboostAppID);
    v("ChartboostAppSignature", ChartboostAppSignature);
    v("AdmobBannerAdUnitID", AdmobBannerAdUnitID);
    v("AdmobInterstitialAdUnitID", AdmobInterstitialAdUnitID);
    v("AdmobRewardedVideoAdUnitID", AdmobRewardedVideoAdUnitID);
    v("AdmobNativeAdUnitID", AdmobNativeAdUnitID);
    v("UnityadsAppID", UnityadsAppID);
    v("ApplovinID", ApplovinID);
    v("FacebookBannerId", FacebookBannerId);
    v("FacebookInterstitialUnitId", FacebookInterstitialUnitId);
    v("FacebookRewardedUnitId", FacebookRewardedUnitId);
    v("FacebookNativeId", FacebookNativeId);
    v("StartappApplicationId", StartappApplicationId);
    v("KidozPubId", KidozPubId);
    v("KidozSecToken", KidozSecToken);
  }
};

}  // namespace game
