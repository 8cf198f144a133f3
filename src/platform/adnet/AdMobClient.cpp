/*
 * Adapts the ad service to the shape of the AdMob client: full-screen ads go through an AdSlot,
 * native ads through a direct load request, and results come out as the public events. Each object
 * that loads ads owns a channel its events are tied to, and its destructor detaches that channel.
 * A native ad is made by the loader from a creative and reads its texts straight from it; only its
 * click listener reaches into the scene.
 */
#include "platform/adnet/AdMobClient.h"

#include "platform/adnet/AdInventory.h"
#include "platform/adnet/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"

namespace ih::admob {

// ---- interstitial ----

InterstitialAd::InterstitialAd(AdService& service, std::string adUnitId)
    : adUnitId_(std::move(adUnitId)),
      slot_(service, *channel_, channel_, AdNetwork::AdMob, AdFormat::Interstitial) {}

// Detaching happens in the body, while the events and the slot still exist; members are destroyed
// only after it.
InterstitialAd::~InterstitialAd() {
  channel_->Detach();
}

void InterstitialAd::LoadAd(const AdRequest&) {
  slot_.Load(
      adUnitId_, [this] { OnAdLoaded.Raise(); },
      [this](const std::string& message) { OnAdFailedToLoad.Raise(message); });
}

bool InterstitialAd::IsLoaded() const {
  return slot_.Ready();
}

void InterstitialAd::Show() {
  // Callbacks go by position: opening, leaving, reward, closed. An interstitial earns nothing, so
  // the third stays empty.
  slot_.Show({[this] { OnAdOpening.Raise(); },
              [this] { OnAdLeavingApplication.Raise(); },
              {},
              [this](bool) { OnAdClosed.Raise(); }});
}

void InterstitialAd::Destroy() {
  slot_.Clear();
}

// ---- rewarded video ----

RewardBasedVideoAd::RewardBasedVideoAd(AdService& service)
    : slot_(service, *channel_, channel_, AdNetwork::AdMob, AdFormat::Rewarded) {}

RewardBasedVideoAd::~RewardBasedVideoAd() {
  channel_->Detach();
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance(AdService& service) {
  return service.Shared<RewardBasedVideoAd>();
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  slot_.Load(
      adUnitId, [this] { OnAdLoaded.Raise(); },
      [this](const std::string& message) { OnAdFailedToLoad.Raise(message); });
}

bool RewardBasedVideoAd::IsLoaded() const {
  return slot_.Ready();
}

void RewardBasedVideoAd::Show() {
  // The flag passed on closing is dropped, so only OnAdRewarded tells a watched video from a
  // skipped one.
  slot_.Show({[this] { OnAdOpening.Raise(); }, [this] { OnAdLeavingApplication.Raise(); },
              [this] { OnAdRewarded.Raise(Reward{}); }, [this](bool) { OnAdClosed.Raise(); }});
}

// ---- native ----

UnifiedNativeAd::~UnifiedNativeAd() {
  ReleaseCallToAction();
}

// This and the other getters need a non-null creative, which AdLoader checks before it makes the
// ad. They still answer after Destroy, since creative_ is kept.
std::string UnifiedNativeAd::GetHeadlineText() const {
  return creative_->headline;
}

TextureRef UnifiedNativeAd::GetIconTexture() const {
  return {creative_->IconTexture()};
}

std::vector<TextureRef> UnifiedNativeAd::GetImageTextures() const {
  if (creative_->picture.empty()) return {};
  return {TextureRef{creative_->PictureTexture()}};
}

std::string UnifiedNativeAd::GetBodyText() const {
  return creative_->body;
}

std::string UnifiedNativeAd::GetCallToActionText() const {
  return creative_->callToAction;
}

std::string UnifiedNativeAd::GetAdvertiserText() const {
  return creative_->advertiser;
}

bool UnifiedNativeAd::RegisterCallToActionGameObject(GameObject* obj) {
  Button* button = obj ? obj->GetComponent<Button>() : nullptr;
  if (destroyed_ || !button) return false;
  // Reached only with a valid button, so a refused call keeps the earlier registration. Without
  // this step the old button would go on opening the ad.
  ReleaseCallToAction();
  callToAction_ = obj;
  // The listener copies the destination instead of capturing `this`, and looks the service up at
  // click time; with no service the click does nothing.
  clickListener_ =
      button->onClick.AddListener([destination = AdDestination{creative_->scene, creative_->callToAction}] {
        if (AdService* service = AdService::Current()) service->OpenDestination(destination);
      });
  return true;
}

void UnifiedNativeAd::ReleaseCallToAction() {
  if (clickListener_ == 0) return;  // never registered: nothing of the scene is touched (any thread)
  if (GameObject* obj = callToAction_.get())
    if (Button* button = obj->GetComponent<Button>()) button->onClick.RemoveListener(clickListener_);
  callToAction_ = nullptr;
  clickListener_ = 0;
}

// A second call changes nothing, as the listener id is 0 by then.
void UnifiedNativeAd::Destroy() {
  ReleaseCallToAction();
  destroyed_ = true;
}

std::string UnifiedNativeAd::Description() const {
  return destroyed_ ? "destroyed" : creative_->id + ": " + creative_->headline;
}

AdLoader::AdLoader(AdService& service, std::string adUnitId, std::vector<NativeAdType>)
    : service_(service), adUnitId_(std::move(adUnitId)) {}

AdLoader::~AdLoader() {
  channel_->Detach();
}

void AdLoader::LoadAd(const AdRequest&) {
  // The callback holds its own share of the channel, so the channel outlives the loader if the
  // result comes late; `this` is used only inside Run.
  service_.RequestLoad(
      AdNetwork::AdMob, AdFormat::Native, adUnitId_, [this, channel = channel_](const AdLoadResult& result) {
        channel->Run([&] {
          if (result.creative)
            OnUnifiedNativeAdLoaded.Raise(std::make_shared<UnifiedNativeAd>(result.creative));
          else
            OnAdFailedToLoad.Raise(result.error);
        });
      });
}

}  // namespace ih::admob
