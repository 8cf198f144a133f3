// How each network of the desktop ad service behaves: how long a load takes, how often it fills, and
// whether it is set to fail. Read from the stored settings at every load, so a player or a test can
// change a network between two loads; a run can also override them (the program's --ad-network).
//
//   AdNet.<Network>.Latency   float, seconds from a load request to its answer (default per network)
//   AdNet.<Network>.Fill      float 0..1, the share of loads that get an ad (default 1)
//   AdNet.<Network>.Fail      text: "" none, "all", or formats separated by commas ("native,rewarded")
//   AdNet.<Network>.MinInterval  float, seconds: the network's frequency cap. It refuses to show an
//                             interstitial until this long after the last interstitial shown (default 90;
//                             0 turns the cap off). Rewarded videos are never capped.
//
// <Network> is AdMob, AudienceNetwork, UnityAds, AppLovin or StartApp.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/adnet/AdNetwork.h"

namespace ih {

class SettingsStore;

struct NetworkBehaviour {
  static constexpr float kDefaultMinInterval = 90;  // seconds

  float latency = 0;  // seconds
  float fill = 1;     // 0..1
  bool fails = false;
  float minInterval = kDefaultMinInterval;  // seconds between interstitials; 0: no cap
};

class AdNetworkSettings {
 public:
  // `settings` may be null: then only the run's overrides and the defaults count.
  explicit AdNetworkSettings(SettingsStore* settings = nullptr) : settings_(settings) {}

  NetworkBehaviour Of(AdNetwork network, AdFormat format) const;
  static float DefaultLatency(AdNetwork network);
  static std::string Key(AdNetwork network, std::string_view setting);

  // Takes "<Network>.<Setting>=<value>" (for example "AdMob.Fail=native") for this run only; false with
  // `error` saying what is wrong when the text names no network, no setting or a bad value.
  bool Override(std::string_view assignment, std::string& error);

 private:
  std::string Text(const std::string& key) const;
  float Number(const std::string& key, float fallback) const;

  SettingsStore* settings_;
  std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace ih
