// The ad networks the desktop ad service stands in for, and the kinds of ad each serves.
#pragma once

#include <optional>
#include <string_view>

namespace ih {

enum class AdNetwork { AdMob, AudienceNetwork, UnityAds, AppLovin, StartApp, Count };
enum class AdFormat { Interstitial, Rewarded, Native, Count };

// "AdMob", "AudienceNetwork", "UnityAds", "AppLovin", "StartApp": the names settings use.
std::string_view NameOf(AdNetwork network);
// "interstitial", "rewarded", "native".
std::string_view NameOf(AdFormat format);
// Names match exactly as NameOf writes them.
std::optional<AdNetwork> NetworkNamed(std::string_view name);
std::optional<AdFormat> FormatNamed(std::string_view name);

}  // namespace ih
