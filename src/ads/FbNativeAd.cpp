/*
 * Fills a panel with an Audience Network native ad. Enabling the panel starts LoadAd, which needs
 * an ad service, the sequencer holding the placement id, and the privacy agreement. Client
 * callbacks post their work to the main loop, where Loaded writes the texts, the media callback
 * reveals the button, and a failure turns on the AdMob panel instead. Release drops the ad, and a
 * later LoadAd can start afresh.
 */
#include "ads/FbNativeAd.h"

#include "ads/AdsSequence.h"
#include "platform/adnet/AdService.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

namespace {

void Write(const ih::Ref<ih::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void FbNativeAd::Describe(ih::TypeBuilder<FbNativeAd>& t) {
  t.Op<&FbNativeAd::LoadAd>("LoadAd").Op<&FbNativeAd::Release>("Release").Op<&FbNativeAd::Log>("Log");
}

void FbNativeAd::Fields(ih::FieldVisitor& v) {
  v("advertiserName", advertiserName);
  v("socialContext", socialContext);
  v("body", body);
  v("sponsored", sponsored);
  v("mediaView", mediaView);
  v("iconImage", iconImage);
  v("callToActionButton", callToActionButton);
  v("adChoices", adChoices);
  v("AdmobNativepnl", AdmobNativepnl);
}

void FbNativeAd::Awake() {
  ins = this;
  // The button stays hidden until the ad's media has been downloaded.
  if (callToActionButton) callToActionButton->gameObject().SetActive(false);
}

void FbNativeAd::OnEnable() {
  Log("on");
  LoadAd();
}

void FbNativeAd::Log(const std::string& s) {
  ih::LogDebug(s);
}

void FbNativeAd::LoadAd() {
  ih::AdService* service = ih::AdService::Current();
  AdsSequence* ads = AdsSequence::instance.get();
  if (!service || !ads) {
    ih::RT().LogOnce("ads.native.setup", "FbNativeAd: no ad service or ad sequencer; the panel stays empty");
    return;
  }
  // A panel enabled before the agreement stays without an ad until LoadAd runs again, for example
  // at its next enabling.
  if (!AdsSequence::PrivacyAgreed()) {
    ih::RT().LogOnce("ads.native.privacy",
                     "FbNativeAd: no ad is shown until the privacy notice is agreed to");
    return;
  }
  // Made by the first load that passes the checks and reused by later ones; the callbacks below
  // post through it, so it has to exist before they are set.
  if (!mainLoop_) mainLoop_ = std::make_unique<ih::MainLoopLink>(service->mainLoop());
  if (nativeAd) nativeAd->Dispose();
  nativeAd = std::make_unique<ih::audience::NativeAd>(*service, ads->AdIdList.FacebookNativeId);
  nativeAd->RegisterGameObject(gameObject().name());
  // The callbacks come on the client's thread; the panel changes on the main loop, for the ad it still
  // holds (a callback of an ad released meanwhile changes nothing).
  const ih::audience::NativeAd* ad = nativeAd.get();
  // The captured pointer serves only for comparison with the ad now held and is not dereferenced,
  // so it may outlast its object.
  nativeAd->NativeAdDidLoad.Set([this, ad] {
    mainLoop_->Post([this, ad] {
      if (nativeAd.get() == ad) Loaded();
    });
  });
  nativeAd->NativeAdDidDownloadMedia.Set([this, ad] {
    mainLoop_->Post([this, ad] {
      if (nativeAd.get() != ad) return;
      Log("Native ad media downloaded");
      if (callToActionButton) callToActionButton->gameObject().SetActive(true);
    });
  });
  nativeAd->NativeAdDidFailWithError.Set([this, ad](const std::string& error) {
    // The message is captured by value because the posted work can run after the callback's
    // reference has ended.
    mainLoop_->Post([this, ad, error] {
      if (nativeAd.get() != ad) return;
      Log("Native ad failed to load with error: " + error);
      if (AdmobNativepnl) AdmobNativepnl->SetActive(true);  // the AdMob panel takes over
      fbnativeLoaded = false;
    });
  });
  nativeAd->NativeAdWillLogImpression.Set(
      [this] { mainLoop_->Post([this] { Log("Native ad logged impression."); }); });
  nativeAd->NativeAdDidClick.Set([this] { mainLoop_->Post([this] { Log("Native ad clicked."); }); });
  nativeAd->LoadAd();
  Log("Native ad loading...");
}

void FbNativeAd::Loaded() {
  if (!nativeAd) return;
  // Scene references that are not set go in as null, and the button is tested before its object is
  // taken.
  nativeAd->RegisterGameObjectsForInteraction(
      mediaView.get(), callToActionButton ? &callToActionButton->gameObject() : nullptr, iconImage.get());
  Log("Native ad loaded.");
  fbnativeLoaded = true;
  if (adChoices) adChoices->SetAd(*nativeAd);
  Write(advertiserName, nativeAd->advertiserName());
  Write(socialContext, nativeAd->socialContext());
  Write(body, nativeAd->body());
  Write(sponsored, nativeAd->sponsoredTranslation());
  // The caption can be written while the button is still inactive, since the media callback is
  // what activates it.
  if (callToActionButton)
    if (ih::Text* caption = callToActionButton->gameObject().GetComponentInChildren<ih::Text>(true))
      caption->text = nativeAd->callToAction();
}

void FbNativeAd::Release() {
  Log("FbnativeAd " + (nativeAd ? nativeAd->Description() : std::string()));
  if (nativeAd) {
    // After the reset, work already posted for this ad finds a different pointer and does nothing
    // to the panel; a second Release finds no ad and only logs.
    nativeAd->Dispose();
    nativeAd.reset();
  }
  Log("NativeAdTest was destroyed!");
}

void FbNativeAd::OnDestroy() {
  Release();
  // Closed last, after the ad is released, because the posted work captures this panel.
  if (mainLoop_) mainLoop_->Close();
}

}  // namespace game
