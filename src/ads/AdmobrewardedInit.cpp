/*
 * Requests and shows AdMob rewarded videos through the client's one shared video object.
 * Initialize stores the unit, asks for a video and, the first time it has the object, subscribes
 * six handlers. Completion and closing go straight to AdsSequence's static events, while logging
 * and reloading pass through OnMainLoop. Until a request has found an ad service, rewarded is null
 * and both Loadreward and ShowAdmob do nothing.
 */
#include "ads/AdmobrewardedInit.h"

#include "ads/AdAvailable.h"
#include "ads/AdmobRequest.h"
#include "ads/AdsSequence.h"
#include "platform/core/Log.h"

namespace game {

using ih::LogDebug;

// The handlers capture this, so they have to leave the shared object before the adapter is gone.
AdmobrewardedInit::~AdmobrewardedInit() {
  DetachHandlers();
}

void AdmobrewardedInit::Initialize(const std::string& id) {
  adID = id;
  Requestrewarded(id);
  if (!handlersAttached_ && rewarded) AttachHandlers();
}

void AdmobrewardedInit::Requestrewarded(const std::string& id) {
  ih::AdService* service = Service();
  if (!service) return;
  rewarded = &ih::admob::RewardBasedVideoAd::Instance(*service);
  rewarded->LoadAd(AdmobRequest(), id);
}

void AdmobrewardedInit::AttachHandlers() {
  handlersAttached_ = true;
  // Braced initialisers run left to right, so id 0 belongs to OnAdLoaded and id 5 to
  // OnAdLeavingApplication; DetachHandlers relies on these positions.
  handlerIds_ = {
      rewarded->OnAdLoaded.Add(
          [this] { OnMainLoop([] { LogDebug("HandlerewardedLoaded event received"); }); }),
      rewarded->OnAdFailedToLoad.Add([this](const std::string& message) {
        OnMainLoop(
            [message] { LogDebug("HandlerewardedFailedToLoad event received with message: " + message); });
      }),
      rewarded->OnAdOpening.Add([this] {
        OnMainLoop([this] {
          LogDebug("HandlerewardedOpened event received");
          if (rewarded) rewarded->LoadAd(AdmobRequest(), adID);  // the next video loads meanwhile
        });
      }),
      rewarded->OnAdRewarded.Add([](const ih::admob::Reward&) { AdsSequence::onRewardedVideoAdCompleted(); }),
      rewarded->OnAdClosed.Add([this] {
        AdsSequence::onRewardedVideoAdClosed();
        OnMainLoop([] { LogDebug("HandlerewardedClosed event received"); });
      }),
      rewarded->OnAdLeavingApplication.Add(
          [this] { OnMainLoop([] { LogDebug("HandlerewardedLeftApplication event received"); }); }),
  };
}

void AdmobrewardedInit::DetachHandlers() {
  if (!handlersAttached_ || !rewarded || handlerIds_.size() != 6) return;
  rewarded->OnAdLoaded.Remove(handlerIds_[0]);
  rewarded->OnAdFailedToLoad.Remove(handlerIds_[1]);
  rewarded->OnAdOpening.Remove(handlerIds_[2]);
  rewarded->OnAdRewarded.Remove(handlerIds_[3]);
  rewarded->OnAdClosed.Remove(handlerIds_[4]);
  rewarded->OnAdLeavingApplication.Remove(handlerIds_[5]);
  handlersAttached_ = false;
}

void AdmobrewardedInit::Loadreward() {
  if (!rewarded) return;
  if (!rewarded->IsLoaded()) {
    Requestrewarded(adID);
    adAvailable::AdmobRewardLoaded = false;
  }
  // Readiness is read again after the request, so a video that is ready by now raises the flag in
  // the same call.
  if (rewarded->IsLoaded()) adAvailable::AdmobRewardLoaded = true;
}

bool AdmobrewardedInit::ShowAdmob() {
  if (!rewarded) return false;
  if (rewarded->IsLoaded()) {
    rewarded->Show();
    return true;
  }
  rewarded->LoadAd(AdmobRequest(), adID);
  return false;
}

}  // namespace game
