/*
 * Keeps an AdMob interstitial loaded ahead of need. A request builds the ad object, attaches its
 * handlers and starts the first load; closing the ad starts the next. The handlers pass their work
 * through OnMainLoop.
 */
#include "ads/AdmobInit.h"

#include "ads/AdmobRequest.h"
#include "platform/core/Log.h"

namespace game {

using ih::LogDebug;

void AdmobInit::RequestInterstitial(const std::string& id) {
  ih::AdService* service = Service();
  if (!service) return;
  interstitial = std::make_unique<ih::admob::InterstitialAd>(*service, id);
  interstitial->OnAdLoaded.Add(
      [this] { OnMainLoop([] { LogDebug("HandleInterstitialLoaded event received"); }); });
  interstitial->OnAdFailedToLoad.Add([this](const std::string& message) {
    OnMainLoop(
        [message] { LogDebug("HandleInterstitialFailedToLoad event received with message: " + message); });
  });
  interstitial->OnAdOpening.Add(
      [this] { OnMainLoop([] { LogDebug("HandleInterstitialOpened event received"); }); });
  interstitial->OnAdClosed.Add([this] {
    OnMainLoop([this] {
      LogDebug("HandleInterstitialClosed event received");
      // Checked again because this runs later than the event, when the member may no longer hold
      // an ad.
      if (interstitial) interstitial->LoadAd(AdmobRequest());  // ready for the next show
    });
  });
  interstitial->OnAdLeavingApplication.Add(
      [this] { OnMainLoop([] { LogDebug("HandleInterstitialLeftApplication event received"); }); });
  interstitial->LoadAd(AdmobRequest());
}

bool AdmobInit::ShowAdmob() {
  if (!interstitial) return false;
  if (interstitial->IsLoaded()) {
    interstitial->Show();
    return true;
  }
  // Does not wait for the load: this request returns false, and the ad can serve a later one.
  interstitial->LoadAd(AdmobRequest());
  return false;
}

}  // namespace game
