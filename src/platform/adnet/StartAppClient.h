// The StartApp client as the game uses it: an application identifier set once on the client, and
// interstitial objects made by the client that load a full-screen ad and show it. Callbacks arrive on the
// service's callback thread, one handler each.
#pragma once

#include <memory>
#include <string>

#include "platform/adnet/AdEvents.h"
#include "platform/adnet/AdSlot.h"

namespace ih {

class AdService;

namespace startapp {

enum class AdType { Fullscreen };

class InterstitialAd {
 public:
  InterstitialAd(AdService& service, std::string applicationId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void LoadAd(AdType type);
  bool IsReady() const { return slot_.Ready(); }
  // False when no ad is loaded or another ad is on screen.
  bool ShowAd();

 private:
  ChannelPtr channel_ = std::make_shared<ClientChannel>();

 public:
  AdCallback<> RaiseAdLoaded{*channel_};
  AdCallback<const std::string&> RaiseAdLoadingFailed{*channel_};
  AdCallback<> RaiseAdShown{*channel_};
  AdCallback<> RaiseAdClosed{*channel_};
  AdCallback<> RaiseAdClicked{*channel_};

 private:
  std::string applicationId_;
  AdSlot slot_;
};

class StartApp {
 public:
  explicit StartApp(AdService& service) : service_(service) {}
  static StartApp& Of(AdService& service);

  void SetApplicationId(const std::string& id) { applicationId_ = id; }
  const std::string& applicationId() const { return applicationId_; }
  // A new interstitial object; null while no application identifier is set.
  std::unique_ptr<InterstitialAd> CreateInterstitial();

 private:
  AdService& service_;
  std::string applicationId_;
};

}  // namespace startapp
}  // namespace ih
