/*
 * Interstitial objects pass their slot's load answers and showing events on to one handler each,
 * while the shared client only holds the application identifier and makes the objects. The
 * identifier must therefore be set before an object is asked for.
 */
#include "platform/adnet/StartAppClient.h"

#include "platform/adnet/AdService.h"

namespace ih::startapp {

InterstitialAd::InterstitialAd(AdService& service, std::string applicationId)
    : applicationId_(std::move(applicationId)),
      slot_(service, *channel_, channel_, AdNetwork::StartApp, AdFormat::Interstitial) {}

InterstitialAd::~InterstitialAd() {
  channel_->Detach();
}

// The type is ignored: the slot's format was fixed when the object was made.
void InterstitialAd::LoadAd(AdType) {
  slot_.Load(
      applicationId_, [this] { RaiseAdLoaded.Raise(); },
      [this](const std::string& message) { RaiseAdLoadingFailed.Raise(message); });
}

bool InterstitialAd::ShowAd() {
  return slot_.Show({[this] { RaiseAdShown.Raise(); },
                     [this] { RaiseAdClicked.Raise(); },
                     {},
                     [this](bool) { RaiseAdClosed.Raise(); }});
}

StartApp& StartApp::Of(AdService& service) {
  return service.Shared<StartApp>();
}

std::unique_ptr<InterstitialAd> StartApp::CreateInterstitial() {
  if (applicationId_.empty()) return nullptr;
  // The object keeps its own copy of the identifier, so setting another one later affects new
  // objects only.
  return std::make_unique<InterstitialAd>(service_, applicationId_);
}

}  // namespace ih::startapp
