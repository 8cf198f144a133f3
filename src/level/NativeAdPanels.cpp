#include "level/NativeAdPanels.h"

#include "ads/AdmobNativeAd.h"
#include "ads/AdsSequence.h"
#include "ads/FbNativeAd.h"
#include "platform/core/MissingRef.h"

namespace game {

using ih::SetActive;

// Before the privacy notice is agreed to no ad may load, and an empty "Sponsored" frame is no use to
// anyone, so the panels stay hidden.

void NativeAdPanels::OpenAdmob() const {
  if (AdsSequence::PrivacyAgreed()) SetActive(admob_, true, owner_, "AdmobNativepnl");
}

void NativeAdPanels::OpenAudienceNetwork() const {
  if (AdsSequence::PrivacyAgreed()) SetActive(audienceNetwork_, true, owner_, "nativePnl");
}

void NativeAdPanels::HideBoth() const {
  SetActive(audienceNetwork_, false, owner_, "nativePnl");
  SetActive(admob_, false, owner_, "AdmobNativepnl");
}

void NativeAdPanels::Close() const {
  if (audienceNetwork_ && audienceNetwork_->activeSelf()) {
    audienceNetwork_->SetActive(false);
    if (FbNativeAd* filler = FbNativeAd::ins.get()) filler->Release();
  }
  if (admob_ && admob_->activeSelf()) {
    admob_->SetActive(false);
    if (AdmobNativeAd* filler = AdmobNativeAd::Instance.get()) filler->destroy();
  }
}

}  // namespace game
