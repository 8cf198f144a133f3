// The AdMob client as the game uses it: interstitials per ad unit, the one rewarded-video object of the
// whole client, and native ads through an ad loader. Served by the desktop ad service; events arrive on
// its callback thread and are lists of handlers (each Add adds one more call).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/adnet/AdEvents.h"
#include "platform/adnet/AdSlot.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace ih {

class AdService;
class GameObject;
struct AdCreative;

namespace admob {

// What a load asks for. The service serves house ads whatever it says; it is kept for the record.
struct AdRequest {
  bool tagForChildDirectedTreatment = false;
  std::map<std::string, std::string> extras;

  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& TagForChildDirectedTreatment(bool on) {
    request_.tagForChildDirectedTreatment = on;
    return *this;
  }
  Builder& AddExtra(const std::string& key, const std::string& value) {
    request_.extras[key] = value;
    return *this;
  }
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

// What a rewarded view earns.
struct Reward {
  std::string type = "cash";
  double amount = 1;
};

class InterstitialAd {
 public:
  InterstitialAd(AdService& service, std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  void Destroy();
  const std::string& adUnitId() const { return adUnitId_; }

 private:
  ChannelPtr channel_ = std::make_shared<ClientChannel>();

 public:
  AdEvent<> OnAdLoaded{*channel_};
  AdEvent<const std::string&> OnAdFailedToLoad{*channel_};
  AdEvent<> OnAdOpening{*channel_};
  AdEvent<> OnAdClosed{*channel_};
  AdEvent<> OnAdLeavingApplication{*channel_};

 private:
  std::string adUnitId_;
  AdSlot slot_;
};

// The client's single rewarded-video object: `Instance` gives the same one to every caller, so handlers
// added twice are called twice.
class RewardBasedVideoAd {
 public:
  explicit RewardBasedVideoAd(AdService& service);
  ~RewardBasedVideoAd();
  RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
  RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

  static RewardBasedVideoAd& Instance(AdService& service);

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const;
  void Show();

 private:
  ChannelPtr channel_ = std::make_shared<ClientChannel>();

 public:
  AdEvent<> OnAdLoaded{*channel_};
  AdEvent<const std::string&> OnAdFailedToLoad{*channel_};
  AdEvent<> OnAdOpening{*channel_};
  AdEvent<const Reward&> OnAdRewarded{*channel_};
  AdEvent<> OnAdClosed{*channel_};
  AdEvent<> OnAdLeavingApplication{*channel_};

 private:
  AdSlot slot_;
};

// A loaded native ad: its texts and pictures, and the object that is its call to action.
class UnifiedNativeAd {
 public:
  explicit UnifiedNativeAd(std::shared_ptr<const AdCreative> creative) : creative_(std::move(creative)) {}
  ~UnifiedNativeAd();
  UnifiedNativeAd(const UnifiedNativeAd&) = delete;
  UnifiedNativeAd& operator=(const UnifiedNativeAd&) = delete;

  std::string GetHeadlineText() const;
  TextureRef GetIconTexture() const;
  std::vector<TextureRef> GetImageTextures() const;  // empty when the ad has no picture
  std::string GetBodyText() const;
  std::string GetCallToActionText() const;
  std::string GetAdvertiserText() const;
  // Main thread: clicks on the object's button open what the ad promotes. False when there is no such
  // object or it has no button.
  bool RegisterCallToActionGameObject(GameObject* obj);
  // Main thread: lets go of the call to action; the ad shows nothing more.
  void Destroy();
  bool destroyed() const { return destroyed_; }
  // "<id>: <headline>", or "destroyed" once destroyed.
  std::string Description() const;

 private:
  void ReleaseCallToAction();

  std::shared_ptr<const AdCreative> creative_;
  Ref<GameObject> callToAction_;
  uint32_t clickListener_ = 0;
  bool destroyed_ = false;
};

enum class NativeAdType { UnifiedNative };

class AdLoader {
 public:
  AdLoader(AdService& service, std::string adUnitId, std::vector<NativeAdType> types);
  ~AdLoader();
  AdLoader(const AdLoader&) = delete;
  AdLoader& operator=(const AdLoader&) = delete;

  void LoadAd(const AdRequest& request);

 private:
  ChannelPtr channel_ = std::make_shared<ClientChannel>();

 public:
  AdEvent<std::shared_ptr<UnifiedNativeAd>> OnUnifiedNativeAdLoaded{*channel_};
  AdEvent<const std::string&> OnAdFailedToLoad{*channel_};

 private:
  AdService& service_;
  std::string adUnitId_;
};

}  // namespace admob
}  // namespace ih
