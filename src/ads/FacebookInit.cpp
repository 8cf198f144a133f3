/*
 * Keeps one Audience Network interstitial in hand and replaces it when an impression is logged or
 * a show request finds nothing loaded. Both go through Initialize with the stored placement id,
 * and client callbacks change state by way of OnMainLoop.
 */
#include "ads/FacebookInit.h"

#include "platform/core/Log.h"

namespace game {

using ih::Log;
using ih::LogDebug;

void FacebookInit::Initialize(const std::string& id) {
  Unit_id = id;
  ih::AdService* service = Service();
  if (!service) return;
  if (interstitialAd) interstitialAd->Dispose();
  interstitialAd = std::make_unique<ih::audience::InterstitialAd>(*service, id);
  interstitialAd->Register(owner_);
  interstitialAd->DidLoad.Set([this] { OnMainLoop([this] { isLoaded = true; }); });
  interstitialAd->DidFailWithError.Set(
      [this](const std::string& error) { OnMainLoop([error] { LogDebug(error); }); });
  interstitialAd->WillLogImpression.Set([this] {
    OnMainLoop([this] {
      Initialize(Unit_id);  // the next ad loads while this one is on screen
      LogDebug("show");
    });
  });
  interstitialAd->LoadAd();
}

bool FacebookInit::ShowInterstitial() {
  if (isLoaded && interstitialAd) {
    LogDebug("2");
    // isLoaded survives a replacement, so the current object's own result decides.
    return interstitialAd->Show();
  }
  Initialize(Unit_id);
  return false;
}

}  // namespace game
