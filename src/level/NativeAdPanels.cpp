#include "level/NativeAdPanels.h"

#include "ads/AdmobNativeAd.h"
#include "ads/FbNativeAd.h"
#include "platform/core/MissingRef.h"

namespace game {

using ih::SetActive;

void NativeAdPanels::OpenAdmob() const {
  SetActive(admob_, true, owner_, "AdmobNativepnl");
}

void NativeAdPanels::OpenAudienceNetwork() const {
  SetActive(audienceNetwork_, true, owner_, "nativePnl");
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
