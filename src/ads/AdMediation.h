// The network numberings that ad plans are made of, one per ad kind. The member names are the network
// names the remote ad configuration uses, so a configured name maps to its number here and back.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/Fields.h"

namespace game {

enum class MyInterstitialAdsMediation {
  EMPTY = -1,
  FACEBOOKINTERSTITIAL,
  UNITYADS,
  ADMOBINTERSTITIAL,
  APPLOVININTERSTITIAL,
  STARTAPPINTERSTITIAL,
  CHARTBOOST,  // has no adapter of its own: served by the Audience Network interstitial
};

enum class MyRewardedVideoAdsMediation {
  EMPTY = -1,
  UNITYADSREWARDEDVIDEO,
  ADMOBREWARDEDVIDEO,
  FACEBOOKREWARDED
};

enum class MyNativeAdsMediation { EMPTY = -1, FacebookNative, AdmobNative };

// No banner is ever shown; the numbering exists for the plan records' shape.
enum class MyBannerAdsMediation { EMPTY = -1, AdmobBanner, FacebookBanner, ApplovinBanner };

inline std::span<const ih::EnumName> EnumNames(MyInterstitialAdsMediation) {
  static constexpr ih::EnumName names[] = {{"EMPTY", -1},
                                           {"FACEBOOKINTERSTITIAL", 0},
                                           {"UNITYADS", 1},
                                           {"ADMOBINTERSTITIAL", 2},
                                           {"APPLOVININTERSTITIAL", 3},
                                           {"STARTAPPINTERSTITIAL", 4},
                                           {"CHARTBOOST", 5}};
  return names;
}

inline std::span<const ih::EnumName> EnumNames(MyRewardedVideoAdsMediation) {
  static constexpr ih::EnumName names[] = {
      {"EMPTY", -1}, {"UNITYADSREWARDEDVIDEO", 0}, {"ADMOBREWARDEDVIDEO", 1}, {"FACEBOOKREWARDED", 2}};
  return names;
}

inline std::span<const ih::EnumName> EnumNames(MyNativeAdsMediation) {
  static constexpr ih::EnumName names[] = {{"EMPTY", -1}, {"FacebookNative", 0}, {"AdmobNative", 1}};
  return names;
}

inline std::span<const ih::EnumName> EnumNames(MyBannerAdsMediation) {
  static constexpr ih::EnumName names[] = {
      {"EMPTY", -1}, {"AdmobBanner", 0}, {"FacebookBanner", 1}, {"ApplovinBanner", 2}};
  return names;
}

// The name of a network number; empty for a number outside its numbering.
template <class E>
std::string_view MediationName(E number) {
  for (const ih::EnumName& n : EnumNames(number))
    if (n.value == static_cast<int>(number)) return n.name;
  return {};
}

// The number a configured name stands for. Names match exactly (case and blanks count); "EMPTY" is not
// a name a configuration may use, so it and every unknown name give number 0 of the kind.
template <class E>
E MediationNumber(std::string_view name) {
  for (const ih::EnumName& n : EnumNames(E{}))
    if (n.value >= 0 && name == n.name) return static_cast<E>(n.value);
  return static_cast<E>(0);
}

}  // namespace game
