// The AppLovin client as the game uses it: one per service, set up with an SDK key, preloading one
// interstitial at a time when asked and showing it. Its events go, on the main loop, as the message
// "onAppLovinEventReceived" with the event's name to the scene object named as their receiver.
#pragma once

#include <memory>
#include <string>

#include "platform/adnet/AdSlot.h"
#include "platform/adnet/MainLoopQueue.h"

namespace ih {

class AdService;

namespace applovin {

class AppLovin {
 public:
  explicit AppLovin(AdService& service);
  ~AppLovin();
  AppLovin(const AppLovin&) = delete;
  AppLovin& operator=(const AppLovin&) = delete;

  static AppLovin& Of(AdService& service);

  void SetSdkKey(const std::string& key);
  // Without an SDK key nothing ever preloads.
  void InitializeSdk();
  bool initialized() const { return initialized_; }
  void SetUnityAdListener(const std::string& objectName) { listener_ = objectName; }
  const std::string& listener() const { return listener_; }
  void PreloadInterstitial();
  bool HasPreloadedInterstitial() const { return slot_.Ready(); }
  void ShowInterstitial();

 private:
  // Callback thread: the event goes to the receiver on the main loop.
  void Send(const char* event) const;

  AdService& service_;
  ChannelPtr channel_ = std::make_shared<ClientChannel>();
  std::string sdkKey_;
  bool initialized_ = false;
  std::string listener_;
  AdSlot slot_;
  MainLoopLink mainLoop_;
};

}  // namespace applovin
}  // namespace ih
