/*
 * Starts the AppLovin client for a key and shows its preloaded interstitial.
 */
#include "ads/ApplovinInit.h"

namespace game {

void ApplovinInit::Initialize(const std::string& id) {
  ih::AdService* service = Service();
  if (!service) return;
  client_ = &ih::applovin::AppLovin::Of(*service);
  client_->SetSdkKey(id);
  client_->InitializeSdk();
  client_->SetUnityAdListener(receiver_);
  client_->PreloadInterstitial();
}

bool ApplovinInit::ShowInterstitial() {
  // client_ stays null until Initialize has found the ad service.
  if (!client_ || !client_->HasPreloadedInterstitial()) return false;
  client_->ShowInterstitial();
  return true;
}

}  // namespace game
