// The one object through which the game asks for ads. For each of five scene slots it keeps a plan of
// networks per ad kind, tries them in order (interstitials in rotation) through the network adapters it
// owns, and carries the network identifiers. The first sequencer of the run is kept across scene loads;
// later copies are discarded.
//
// Scene slots: 0 main menu, 1 level won, 2 level failed, 3 rewarded and native requests, 4 loading screen.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdAdapter.h"
#include "ads/AdNetworkIDs.h"
#include "ads/AdPlans.h"
#include "ads/RewardedVideoEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class SettingsStore;
}

namespace game {

class AdsSequence : public ih::Component {
 public:
  static constexpr int kSlots = 5;
  // The placement of Unity Ads' rewarded videos.
  static constexpr const char* kUnityRewardedZone = "rewardedVideo";

  // The sequencer of the run.
  static inline ih::Ref<AdsSequence> instance;
  // Raised when a rewarded video has been watched to the end, on whichever thread the network reports it.
  static inline RewardedVideoEvent onRewardedVideoAdCompletedEvent;
  // Raised when a rewarded video that was shown has gone from the screen, watched to the end or not,
  // after its completion event if it had one; on the network's thread too.
  static inline RewardedVideoEvent onRewardedVideoAdClosedEvent;
  static inline bool initialize = false;  // kept for the record's shape; nothing reads it

  std::array<AdScene, kSlots> scenesArray;
  InterstitialAds Intads;  // editor value; nothing reads it
  AdNetworkIDs AdIdList;
  // The device had no network when the last configuration reader started.
  bool NoInternet = false;
  // Whether the last interstitial / rewarded attempt reported an ad shown (informational).
  bool run = false;
  bool runRewarded = false;
  // Per slot: the slot's own number once it has been served, else -1.
  std::array<int, 10> sceneNumb = MinusOnes();
  // Per slot: the index in the slot's interstitial plan of the entry tried last, else -1.
  std::array<int, 10> Sub_scene = MinusOnes();
  int Adnumb = 0;
  // The network adapters, made before the first frame; tests may replace them.
  std::unique_ptr<AdAdapter> admob;
  std::unique_ptr<RewardedAdAdapter> admobrewarded;
  std::unique_ptr<UnityAdsAdapter> unity;
  std::unique_ptr<AdAdapter> applovin;
  std::unique_ptr<AdAdapter> fb;
  std::unique_ptr<RewardedAdAdapter> fbRewarded;
  std::unique_ptr<AdAdapter> startapp;
  bool SneAssign = false;
  // The network number of the interstitial entry being tried.
  int k = 0;

  static void Describe(ih::TypeBuilder<AdsSequence>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  // Tries the networks of the slot's interstitial plan until one shows an ad. A slot's first request
  // starts at the plan's first entry; each later one starts one past the entry tried last, wrapping to
  // the first only at that starting step. Neither kind of request shows anything before the player has
  // agreed to the privacy notice.
  void ShowInterstitialAds(int S_no);
  // Tries the networks of the slot's rewarded plan, always from the first, until one shows a video.
  // The reward arrives later through onRewardedVideoAdCompletedEvent.
  void ShowRewardedAds(int i);
  // Asks each rewarded network not yet seen ready to check or load its video.
  void LoadRewarded();
  static void onRewardedVideoAdCompleted();
  static void onRewardedVideoAdClosed();
  bool IsRewardedVideoAvailable(int index);
  // Native ads are shown and released by the native panels; these leave every ad alone.
  void ShowNativeAds(int i);
  void NativeDestroy();

  // Replace one slot's plan of one kind by the networks named, in order (unknown names give number 0).
  void InspectorInterstitialAdsInit(const std::vector<std::string>& names, int slot);
  void InspectorRewardAdsInit(const std::vector<std::string>& names, int slot);
  void InspectorNativeAdsInit(const std::vector<std::string>& names, int slot);
  // The plans used when no configuration could be fetched.
  void InspectorInterstitialAdsInit_Withoutnet();
  void InspectorRewardAdsInit_Withoutnet();
  void InspectorNativeAdsInit_Withoutnet();

  // Applies a fetched identifier list (entries 0 to 14): copies the identifiers the adapters use, stores
  // every entry as "ID_<index>", and initialises the adapters.
  void AdsIdsInit(const std::vector<std::string>& list);
  // Applies the identifiers stored by an earlier AdsIdsInit and initialises the adapters.
  void AdsIdsInit_withoutNet();

  // Writes each slot's plans to the log, one line a slot.
  void LogPlans() const;
  // Whether the player has agreed to the privacy notice: no ad is shown before.
  static bool PrivacyAgreed();

 private:
  static std::array<int, 10> MinusOnes();
  static bool IsSlot(int slot, const char* request);
  static bool Agreed();
  static ih::SettingsStore* Settings();
  void CreateAdapters();
  bool ShowInterstitialOn(int network);
  void InitialiseAdapters();
};

}  // namespace game
