// The Audience Network client as the game uses it: interstitial and rewarded-video objects per placement
// and native ads, each registered with a scene object. Served by the desktop ad service; callbacks arrive
// on its callback thread, one handler each (a Set replaces the one before).
#pragma once

#include <memory>
#include <string>

#include "platform/adnet/AdEvents.h"
#include "platform/adnet/AdSlot.h"
#include "platform/adnet/MainLoopQueue.h"
#include "platform/core/Ref.h"

namespace ih {

class AdService;
class GameObject;
struct AdCreative;

namespace audience {

// An interstitial or rewarded-video object of one placement; it loads and shows one ad.
class FullScreenAd {
 public:
  FullScreenAd(AdService& service, std::string placementId, AdFormat format);
  virtual ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  // The scene object the ad belongs to, by name.
  void Register(const std::string& ownerName) { owner_ = ownerName; }
  void LoadAd();
  bool IsValid() const { return slot_.Ready(); }
  // True when the ad went on screen.
  bool Show();
  // Drops the ad; its callbacks are not called any more.
  void Dispose();
  const std::string& placementId() const { return placementId_; }
  const std::string& owner() const { return owner_; }

 protected:
  ChannelPtr channel_ = std::make_shared<ClientChannel>();

 public:
  AdCallback<> DidLoad{*channel_};
  AdCallback<const std::string&> DidFailWithError{*channel_};
  AdCallback<> WillLogImpression{*channel_};
  AdCallback<> DidClick{*channel_};
  AdCallback<> DidClose{*channel_};
  AdCallback<> DidComplete{*channel_};  // rewarded video only: watched to the end

 private:
  std::string placementId_;
  std::string owner_;
  AdSlot slot_;
};

class InterstitialAd : public FullScreenAd {
 public:
  InterstitialAd(AdService& service, std::string placementId)
      : FullScreenAd(service, std::move(placementId), AdFormat::Interstitial) {}
};

class RewardedVideoAd : public FullScreenAd {
 public:
  RewardedVideoAd(AdService& service, std::string placementId)
      : FullScreenAd(service, std::move(placementId), AdFormat::Rewarded) {}
};

class NativeAd {
 public:
  NativeAd(AdService& service, std::string placementId);
  ~NativeAd();
  NativeAd(const NativeAd&) = delete;
  NativeAd& operator=(const NativeAd&) = delete;

  // The scene object the ad belongs to, by name.
  void RegisterGameObject(const std::string& ownerName) { owner_ = ownerName; }
  void LoadAd();
  // Main thread: the objects where the client puts the ad's media and icon (as raw images) and the one
  // whose button is the ad's click target. Once they are given the impression is logged.
  void RegisterGameObjectsForInteraction(GameObject* mediaView, GameObject* callToAction, GameObject* icon);
  bool IsValid() const;
  // The loaded ad's texts; empty before it loaded.
  std::string advertiserName() const;
  std::string socialContext() const;
  std::string body() const;
  std::string sponsoredTranslation() const;
  std::string callToAction() const;
  // "<id>: <headline>", "not loaded" or "disposed".
  std::string Description() const;
  void Dispose();

 private:
  ChannelPtr channel_ = std::make_shared<ClientChannel>();

 public:
  AdCallback<> NativeAdDidLoad{*channel_};
  AdCallback<> NativeAdDidDownloadMedia{*channel_};
  AdCallback<const std::string&> NativeAdDidFailWithError{*channel_};
  AdCallback<> NativeAdWillLogImpression{*channel_};
  AdCallback<> NativeAdDidClick{*channel_};

 private:
  std::shared_ptr<const AdCreative> Creative() const;
  void PlaceMedia();
  void ReleaseClickTarget();

  AdService& service_;
  std::string placementId_;
  std::string owner_;
  std::shared_ptr<const AdCreative> creative_;  // under the channel lock
  bool disposed_ = false;                       // under the channel lock
  // Main thread only:
  bool mediaDownloaded_ = false;
  Ref<GameObject> mediaView_, callToAction_, icon_;
  uint32_t clickListener_ = 0;
  MainLoopLink mainLoop_;
};

}  // namespace audience
}  // namespace ih
