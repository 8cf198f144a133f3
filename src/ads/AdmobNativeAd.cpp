/*
 * Loads a native ad whenever the panel is enabled and fills the panel from Update. The loader's
 * callback leaves the ad in `arrived_` and raises AdmobNativeLoaded; Update lowers the flag, moves
 * the ad to `contentAd` and calls Fill. A failed load posts the switch to the other panel to the
 * main loop.
 */
#include "ads/AdmobNativeAd.h"

#include "ads/AdsSequence.h"
#include "platform/adnet/AdService.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

using ih::LogDebug;

namespace {

void SetShown(ih::Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

}  // namespace

void AdmobNativeAd::Describe(ih::TypeBuilder<AdmobNativeAd>& t) {
  t.Op<&AdmobNativeAd::RequestNativeAd>("RequestNativeAd").Op<&AdmobNativeAd::destroy>("destroy");
}

void AdmobNativeAd::Fields(ih::FieldVisitor& v) {
  v("Heading", Heading);
  v("image", image);
  v("Body", Body);
  v("Logo", Logo);
  v("CallToAction", CallToAction);
  v("icon", icon);
  v("nativePnl", nativePnl);
}

void AdmobNativeAd::Awake() {
  if (!Instance) Instance = this;
  // These parts stay hidden until Fill has an ad to put in them.
  SetShown(Logo.get(), false);
  SetShown(image.get(), false);
  SetShown(CallToAction.get(), false);
}

void AdmobNativeAd::OnEnable() {
  LogDebug("on");
  RequestNativeAd();
}

bool AdmobNativeAd::RequestNativeAd() {
  ih::AdService* service = ih::AdService::Current();
  AdsSequence* ads = AdsSequence::instance.get();
  if (!service || !ads) {
    ih::RT().LogOnce("ads.native.setup",
                     "AdmobNativeAd: no ad service or ad sequencer; the panel stays empty");
    return AdmobNativeLoaded;
  }
  if (!AdsSequence::PrivacyAgreed()) {
    ih::RT().LogOnce("ads.native.privacy",
                     "AdmobNativeAd: no ad is shown until the privacy notice is agreed to");
    return AdmobNativeLoaded;
  }
  // The link is made once and kept for later requests, while each request replaces the loader.
  if (!mainLoop_) mainLoop_ = std::make_unique<ih::MainLoopLink>(service->mainLoop());
  loader_ = std::make_unique<ih::admob::AdLoader>(*service, ads->AdIdList.AdmobNativeAdUnitID,
                                                  std::vector{ih::admob::NativeAdType::UnifiedNative});
  loader_->OnUnifiedNativeAdLoaded.Add([this](std::shared_ptr<ih::admob::UnifiedNativeAd> ad) {
    LogDebug("Admob Native ad loaded.");
    // The ad must be stored before the flag is raised: the release here pairs with the acquire in
    // Update, so a frame that sees the flag also sees the ad.
    std::atomic_store(&arrived_, std::move(ad));
    AdmobNativeLoaded.store(true, std::memory_order_release);
  });
  loader_->OnAdFailedToLoad.Add([this](const std::string& message) {
    LogDebug("Admob Native ad failed to load: " + message);
    mainLoop_->Post([this] {
      if (nativePnl) nativePnl->SetActive(true);  // the Audience Network panel takes over
    });
  });
  loader_->LoadAd(ih::admob::AdRequest::Builder().Build());
  LogDebug("in");
  return AdmobNativeLoaded;
}

void AdmobNativeAd::Update() {
  if (!AdmobNativeLoaded.load(std::memory_order_acquire)) return;
  // Lowered before the ad is taken. An ad arriving in between raises the flag again for the next
  // frame; lowering it afterwards could wipe out that signal and leave the ad waiting.
  AdmobNativeLoaded.store(false, std::memory_order_relaxed);
  // The exchange gives null if an earlier frame already took the ad; `contentAd` then stays and is
  // written again.
  if (std::shared_ptr<ih::admob::UnifiedNativeAd> ad = std::atomic_exchange(&arrived_, {}))
    contentAd = std::move(ad);
  if (contentAd) Fill();
}

void AdmobNativeAd::Fill() {
  if (Heading) Heading->text = contentAd->GetHeadlineText();
  if (Logo) Logo->texture = contentAd->GetIconTexture();
  const std::vector<ih::TextureRef> pictures = contentAd->GetImageTextures();
  // An ad without pictures leaves the texture as it was.
  if (image && !pictures.empty()) image->texture = pictures.front();
  if (Body) Body->text = contentAd->GetBodyText();
  ShowParts(true, true);
  if (CallToAction)
    if (ih::Text* caption = CallToAction->gameObject().GetComponentInChildren<ih::Text>(true))
      caption->text = contentAd->GetCallToActionText();
  if (!contentAd->RegisterCallToActionGameObject(CallToAction ? &CallToAction->gameObject() : nullptr))
    LogDebug("Handle failure to register ad asset");
}

void AdmobNativeAd::ShowParts(bool shown, bool withTexts) {
  SetShown(Logo.get(), shown);
  SetShown(image.get(), shown);
  SetShown(CallToAction.get(), shown);
  if (!withTexts) return;
  SetShown(Heading.get(), shown);
  SetShown(Body.get(), shown);
}

void AdmobNativeAd::OnDisable() {
  ShowParts(false, true);
}

void AdmobNativeAd::OnDestroy() {
  // The loader goes first because its callbacks use `mainLoop_` and this object; only then is the
  // link closed.
  loader_.reset();
  if (mainLoop_) mainLoop_->Close();
}

void AdmobNativeAd::destroy() {
  LogDebug("content ad " + (contentAd ? contentAd->Description() : std::string()));
  if (contentAd) contentAd->Destroy();
}

}  // namespace game
