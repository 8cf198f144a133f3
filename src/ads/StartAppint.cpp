/*
 * Creates StartApp interstitials and ties each one's lifetime to its callbacks. A show request
 * makes an object, wires its handlers and starts loading; the loaded callback then shows it.
 * Callbacks hop to the main loop before they touch ads_, which owns the objects until they fail or
 * close.
 */
#include "ads/StartAppint.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace game {

using ih::LogDebug;

void StartAppint::Initialize(const std::string& id) {
  ih::AdService* service = Service();
  if (!service) return;
  client_ = &ih::startapp::StartApp::Of(*service);
  client_->SetApplicationId(id);
  ads_.clear();
  LoadInterstitial();
}

ih::startapp::InterstitialAd* StartAppint::LoadInterstitial() {
  if (!client_) return nullptr;
  std::unique_ptr<ih::startapp::InterstitialAd> made = client_->CreateInterstitial();
  if (!made) return nullptr;
  ih::startapp::InterstitialAd* ad = made.get();
  ad->RaiseAdLoaded.Set([this, ad] {
    OnMainLoop([this, ad] {
      LogDebug("Ad loaded");
      // A refused ad is dropped here rather than left to wait for a close.
      if (!ad->ShowAd()) {
        LogDebug("Error another ad is on screen; this one is dropped");
        Drop(ad);
      }
    });
  });
  ad->RaiseAdLoadingFailed.Set([this, ad](const std::string& message) {
    OnMainLoop([this, ad, message] {
      LogDebug("Error " + message);
      Drop(ad);
    });
  });
  ad->RaiseAdShown.Set([this] { OnMainLoop([] { LogDebug("Ad shown"); }); });
  ad->RaiseAdClosed.Set([this, ad] {
    OnMainLoop([this, ad] {
      LogDebug("Ad closed");
      Drop(ad);
    });
  });
  ad->RaiseAdClicked.Set([this] { OnMainLoop([] { LogDebug("Ad clicked"); }); });
  // Moving the pointer leaves the object where it is, so the address captured by the handlers
  // stays valid.
  ads_.push_back(std::move(made));
  return ad;
}

void StartAppint::Drop(const ih::startapp::InterstitialAd* ad) {
  std::erase_if(ads_, [ad](const auto& kept) { return kept.get() == ad; });
}

bool StartAppint::AddShowFullscreenButton() {
  ih::startapp::InterstitialAd* ad = LoadInterstitial();
  if (!ad) return false;
  ad->LoadAd(ih::startapp::AdType::Fullscreen);
  return true;
}

}  // namespace game
