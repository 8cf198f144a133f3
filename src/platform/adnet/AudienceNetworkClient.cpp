/*
 * Turns the service's load answers and presenter events into the callbacks of full-screen and
 * native ads. A full-screen ad leaves its state to an AdSlot and only forwards events. A native ad
 * requests its own creative, then reports the media in a second step, and its pictures are placed
 * once both the media and the scene objects are there. The creative and the disposed flag are
 * shared between threads under the channel's lock, while scene objects, the click listener and the
 * media flag belong to the main thread.
 */
#include "platform/adnet/AudienceNetworkClient.h"

#include "platform/adnet/AdInventory.h"
#include "platform/adnet/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"

namespace ih::audience {

// ---- interstitial and rewarded video ----

FullScreenAd::FullScreenAd(AdService& service, std::string placementId, AdFormat format)
    : placementId_(std::move(placementId)),
      slot_(service, *channel_, channel_, AdNetwork::AudienceNetwork, format) {}

// Detaching happens in the destructor body, while the slot and the callback members the deliveries
// refer to still exist.
FullScreenAd::~FullScreenAd() {
  channel_->Detach();
}

void FullScreenAd::LoadAd() {
  slot_.Load(
      placementId_, [this] { DidLoad.Raise(); },
      [this](const std::string& error) { DidFailWithError.Raise(error); });
}

bool FullScreenAd::Show() {
  // The handlers match SlotEvents by position: opened, clicked, completed, closed. The flag given
  // to closed is dropped, because completion has its own callback.
  return slot_.Show({[this] { WillLogImpression.Raise(); }, [this] { DidClick.Raise(); },
                     [this] { DidComplete.Raise(); }, [this](bool) { DidClose.Raise(); }});
}

void FullScreenAd::Dispose() {
  channel_->Detach();
  // Clearing also raises the slot's ticket, so the answer to a load under way is ignored.
  slot_.Clear();
}

// ---- native ----

NativeAd::NativeAd(AdService& service, std::string placementId)
    : service_(service), placementId_(std::move(placementId)), mainLoop_(service.mainLoop()) {}

// The button may outlive this ad and its listener captures `this`, so the listener has to be
// removed here.
NativeAd::~NativeAd() {
  channel_->Detach();
  ReleaseClickTarget();
}

// Nothing holds back a second call: each one makes its own request, and a later successful answer
// replaces the creative.
void NativeAd::LoadAd() {
  service_.RequestLoad(AdNetwork::AudienceNetwork, AdFormat::Native, placementId_,
                       [this, channel = channel_](const AdLoadResult& result) {
                         channel->Run([&] {
                           if (disposed_) return;
                           if (!result.creative) {
                             NativeAdDidFailWithError.Raise(result.error);
                             return;
                           }
                           creative_ = result.creative;
                           NativeAdDidLoad.Raise();
                           // The media follow the ad, as a download of their own.
                           service_.Deliver([this, channel] {
                             channel->Run([&] {
                               // Tested again because Dispose may have run between the load answer
                               // and this separately posted call.
                               if (disposed_) return;
                               // Scene objects and the media flag are touched on the main loop
                               // only, so they need no lock.
                               mainLoop_.Post([this] {
                                 mediaDownloaded_ = true;
                                 PlaceMedia();
                               });
                               NativeAdDidDownloadMedia.Raise();
                             });
                           });
                         });
                       });
}

// Returns a shared copy taken under the lock, so a caller's creative stays alive even if Dispose
// clears the member meanwhile.
std::shared_ptr<const AdCreative> NativeAd::Creative() const {
  std::lock_guard lock(channel_->mutex());
  return creative_;
}

bool NativeAd::IsValid() const {
  return Creative() != nullptr;
}

std::string NativeAd::advertiserName() const {
  auto c = Creative();
  return c ? c->advertiser : "";
}

std::string NativeAd::socialContext() const {
  auto c = Creative();
  return c ? c->socialContext : "";
}

std::string NativeAd::body() const {
  auto c = Creative();
  return c ? c->body : "";
}

std::string NativeAd::sponsoredTranslation() const {
  auto c = Creative();
  return c ? c->sponsored : "";
}

std::string NativeAd::callToAction() const {
  auto c = Creative();
  return c ? c->callToAction : "";
}

std::string NativeAd::Description() const {
  std::lock_guard lock(channel_->mutex());
  // Tested first, since Dispose also clears the creative and the ad would otherwise read as "not
  // loaded".
  if (disposed_) return "disposed";
  return creative_ ? creative_->id + ": " + creative_->headline : "not loaded";
}

// Does nothing before an ad has loaded. A missing call-to-action object, or one without a button,
// only leaves the ad without a click target; the pictures and the impression still follow.
void NativeAd::RegisterGameObjectsForInteraction(GameObject* mediaView, GameObject* callToAction,
                                                 GameObject* icon) {
  const std::shared_ptr<const AdCreative> creative = Creative();
  if (!creative) return;
  // Registering again first removes the earlier listener, so one click is not reported twice.
  ReleaseClickTarget();
  mediaView_ = mediaView;
  icon_ = icon;
  callToAction_ = callToAction;
  if (Button* button = callToAction ? callToAction->GetComponent<Button>() : nullptr) {
    // The destination is copied into the listener, so a click leads where this creative pointed
    // even after another load replaces it.
    clickListener_ = button->onClick.AddListener([this, destination = AdDestination{creative->scene,
                                                                                    creative->callToAction}] {
      service_.Deliver([this, channel = channel_] { channel->Run([this] { NativeAdDidClick.Raise(); }); });
      service_.OpenDestination(destination);
    });
  }
  // Covers media that arrived before the objects were registered; in the opposite order the call
  // posted by LoadAd places them.
  if (mediaDownloaded_) PlaceMedia();
  service_.Deliver(
      [this, channel = channel_] { channel->Run([this] { NativeAdWillLogImpression.Raise(); }); });
}

// Runs from either side, so it skips objects not given yet and does nothing once the creative is
// gone. An existing RawImage is reused, which makes repeated calls harmless.
void NativeAd::PlaceMedia() {
  const std::shared_ptr<const AdCreative> creative = Creative();
  if (!creative) return;
  const std::pair<GameObject*, std::string> places[] = {{mediaView_.get(), creative->PictureTexture()},
                                                        {icon_.get(), creative->IconTexture()}};
  for (const auto& [obj, texture] : places) {
    if (!obj || texture.empty()) continue;
    RawImage* image = obj->GetComponent<RawImage>();
    if (!image) image = obj->AddComponent<RawImage>();
    // The image refers to its texture by name, the same name under which the service paints the
    // creative's picture or icon.
    image->texture.asset = texture;
  }
}

void NativeAd::ReleaseClickTarget() {
  // Zero stands for no listener, so repeated calls, such as Dispose followed by the destructor, do
  // nothing more.
  if (clickListener_ == 0) return;
  if (GameObject* obj = callToAction_.get())
    if (Button* button = obj->GetComponent<Button>()) button->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
  callToAction_ = nullptr;
}

void NativeAd::Dispose() {
  {
    std::lock_guard lock(channel_->mutex());
    // Set together with clearing the creative under one lock, so a load answer running afterwards
    // sees the flag and cannot fill the ad again.
    disposed_ = true;
    creative_ = nullptr;
  }
  ReleaseClickTarget();
}

}  // namespace ih::audience
