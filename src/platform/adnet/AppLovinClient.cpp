/*
 * Runs one interstitial slot and turns what happens to it into named messages for a scene object.
 * The key must be set before initializing, and initializing must come before a preload. Each event
 * hops to the main loop, where the receiver is looked up.
 */
#include "platform/adnet/AppLovinClient.h"

#include "platform/adnet/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace ih::applovin {

AppLovin::AppLovin(AdService& service)
    : service_(service),
      slot_(service, *channel_, channel_, AdNetwork::AppLovin, AdFormat::Interstitial),
      mainLoop_(service.mainLoop()) {}

AppLovin::~AppLovin() {
  channel_->Detach();
}

AppLovin& AppLovin::Of(AdService& service) {
  return service.Shared<AppLovin>();
}

void AppLovin::SetSdkKey(const std::string& key) {
  // A held ad or a load under way belongs to the old key; setting the same key again keeps it.
  if (key != sdkKey_) slot_.Clear();
  sdkKey_ = key;
}

void AppLovin::InitializeSdk() {
  initialized_ = !sdkKey_.empty();
}

void AppLovin::PreloadInterstitial() {
  if (!initialized_) return;
  slot_.Load(
      sdkKey_, [this] { Send("LOADEDINTER"); }, [this](const std::string&) { Send("LOADINTERFAILED"); });
}

void AppLovin::ShowInterstitial() {
  slot_.Show({[this] { Send("DISPLAYEDINTER"); },
              [this] { Send("CLICKED"); },
              {},
              [this](bool) { Send("HIDDENINTER"); }});
}

void AppLovin::Send(const char* event) const {
  mainLoop_.Post([this, event] {
    // Read when the main loop gets here, so a receiver named after the event was sent still gets
    // it.
    if (listener_.empty()) return;
    if (GameObject* receiver = RT().Find(listener_))
      receiver->SendMessage("onAppLovinEventReceived", Arg::Text(event));
  });
}

}  // namespace ih::applovin
