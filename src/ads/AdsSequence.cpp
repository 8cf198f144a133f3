/*
 * Decides which ad network answers a request for an ad. Plans arrive per slot through the
 * Inspector methods, identifiers through AdsIdsInit or its stored-value counterpart, and an
 * interstitial or rewarded request walks the slot's plan until an adapter reports an ad. Start
 * makes the adapters without identifiers, so an identifier call has to come after Start to reach
 * them. Rewarded results travel the other way: adapters call the static event methods, which need
 * no instance. Slot numbers are checked before they index a plan.
 */
#include "ads/AdsSequence.h"

#include <string_view>

#include "ads/AdAvailable.h"
#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/ApplovinInit.h"
#include "ads/FacebookInit.h"
#include "ads/FacebookReward.h"
#include "ads/StartAppint.h"
#include "ads/UnityInit.h"
#include "frontend/StoredSettings.h"
#include "frontend/privacy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/persist/SettingsStore.h"
#include "platform/persist/Transaction.h"

namespace game {

namespace {

template <class E>
std::vector<E> PlanOf(const std::vector<std::string>& names) {
  std::vector<E> plan;
  plan.reserve(names.size());
  for (const std::string& name : names) plan.push_back(MediationNumber<E>(name));
  return plan;
}

// An entry of a fetched identifier list; a list cut short reads as empty identifiers.
const std::string& Entry(const std::vector<std::string>& list, size_t index) {
  // Static because the caller gets a reference, which must stay valid after the return.
  static const std::string empty;
  return index < list.size() ? list[index] : empty;
}

std::string StoredIdKey(size_t index) {
  return "ID_" + std::to_string(index);
}

// The identifier-list entries that AdIdList takes, with the field each goes into.
struct IdEntry {
  size_t index;
  std::string AdNetworkIDs::*field;
};
// Position 2 is not copied to AdIdList, though AdsIdsInit stores it like the other entries. Both
// identifier methods walk this table, so a field is read back under the same ID_ number it was
// fetched at.
constexpr IdEntry kUsedIds[] = {
    {0, &AdNetworkIDs::AdmobInterstitialAdUnitID},
    {1, &AdNetworkIDs::AdmobRewardedVideoAdUnitID},
    {3, &AdNetworkIDs::AdmobNativeAdUnitID},
    {4, &AdNetworkIDs::ApplovinID},
    {5, &AdNetworkIDs::UnityadsAppID},
    {6, &AdNetworkIDs::StartappApplicationId},
    {7, &AdNetworkIDs::FacebookInterstitialUnitId},
    {8, &AdNetworkIDs::FacebookRewardedUnitId},
    {9, &AdNetworkIDs::FacebookNativeId},
};

template <class Adapter>
bool ShowOn(const std::unique_ptr<Adapter>& adapter) {
  // A missing adapter counts as no ad shown, so the plan moves on to its next entry.
  return adapter && adapter->Show();
}

template <class Adapter>
void InitialiseOn(const std::unique_ptr<Adapter>& adapter, const std::string& id) {
  if (adapter) adapter->Initialize(id);
}

// "1,234,567"
std::string WithThousands(size_t number) {
  std::string digits = std::to_string(number);
  // Commas go in from the right, which leaves the positions still to come unshifted: 1234567
  // becomes 1234,567 at position 4, then 1,234,567 at position 1.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// A plan may be as long as its configuration makes it; a line of the log names its first entries only.
template <class E>
std::string PlanText(const std::vector<E>& plan) {
  constexpr size_t kNamed = 9;
  if (plan.empty()) return "none";
  std::string text;
  for (size_t i = 0; i < plan.size() && i < kNamed; ++i) {
    if (!text.empty()) text += ", ";
    text += MediationName(plan[i]);
  }
  // A plan of 12 entries gives nine names and then "and 3 more".
  if (plan.size() > kNamed) text += " … and " + WithThousands(plan.size() - kNamed) + " more";
  return text;
}

constexpr const char* kSlotNames[AdsSequence::kSlots] = {"main menu", "level won", "level failed",
                                                         "rewarded and native", "loading screen"};

}  // namespace

void AdsSequence::Describe(ih::TypeBuilder<AdsSequence>& t) {
  t.Op<&AdsSequence::ShowInterstitialAds>("ShowInterstitialAds")
      .Op<&AdsSequence::ShowRewardedAds>("ShowRewardedAds")
      .Op<&AdsSequence::LoadRewarded>("LoadRewarded")
      .Op<&AdsSequence::ShowNativeAds>("ShowNativeAds")
      .Op<&AdsSequence::NativeDestroy>("NativeDestroy")
      .Op<&AdsSequence::InspectorInterstitialAdsInit_Withoutnet>("InspectorInterstitialAdsInit_Withoutnet")
      .Op<&AdsSequence::InspectorRewardAdsInit_Withoutnet>("InspectorRewardAdsInit_Withoutnet")
      .Op<&AdsSequence::InspectorNativeAdsInit_Withoutnet>("InspectorNativeAdsInit_Withoutnet")
      .Op<&AdsSequence::AdsIdsInit_withoutNet>("AdsIdsInit_withoutNet");
}

void AdsSequence::Fields(ih::FieldVisitor& v) {
  v("Intads", Intads);
  v("AdIdList", AdIdList);
}

void AdsSequence::Awake() {
  ih::KeepFirstInstance(instance, *this);
}

void AdsSequence::Start() {
  // A copy that is not the kept instance makes no adapters here.
  if (instance.get() == this) CreateAdapters();
}

void AdsSequence::CreateAdapters() {
  const std::string& owner = gameObject().name();  // receives AppLovin's events, owns Audience Network ads
  admob = std::make_unique<AdmobInit>();
  unity = std::make_unique<UnityInit>();
  applovin = std::make_unique<ApplovinInit>(owner);
  fb = std::make_unique<FacebookInit>(owner);
  fbRewarded = std::make_unique<FacebookReward>(owner);
  startapp = std::make_unique<StartAppint>();
  admobrewarded = std::make_unique<AdmobrewardedInit>();
}

bool AdsSequence::PrivacyAgreed() {
  return StoredInt(keys::Policy, keys::PolicyDefault) == privacy::kAgreed;
}

std::array<int, 10> AdsSequence::MinusOnes() {
  std::array<int, 10> entries;
  // -1 matches no slot number, so a slot's first request does not take the rotation branch on its
  // first pass.
  entries.fill(-1);
  return entries;
}

bool AdsSequence::IsSlot(int slot, const char* request) {
  if (slot >= 0 && slot < kSlots) return true;
  ih::Log(std::string("AdsSequence: ") + request + " for scene slot " + std::to_string(slot) +
          " ignored: slots are 0 to 4");
  return false;
}

void AdsSequence::ShowInterstitialAds(int S_no) {
  if (!IsSlot(S_no, "interstitial") || !Agreed()) return;
  const std::vector<MyInterstitialAdsMediation>& plan =
      scenesArray[S_no].interstialScene.interstitialAndVideoDetails;
  if (plan.empty()) return;
  const int length = static_cast<int>(plan.size());
  SneAssign = true;
  for (int i = 0; i < length; ++i) {
    run = false;
    // Picks the starting entry once per request. With four entries and entry 1 tried last, the
    // first pass moves to 2, and the loop goes on to 3 and ends there; with 3 tried last, 4 wraps
    // to 0. On a slot's first request, pass one takes the else branch with entry 0, and pass two
    // comes here with SneAssign still true, but 0 plus 1 is the entry it was due to try anyway.
    if (sceneNumb[S_no] == S_no && SneAssign) {
      // Each request after a slot's first starts one past the entry tried last.
      if (++Sub_scene[S_no] >= length) Sub_scene[S_no] = 0;
      i = Sub_scene[S_no];
      SneAssign = false;
      ih::LogDebug("False");
    } else {
      Adnumb = 0;
    }
    k = static_cast<int>(plan[i]);
    sceneNumb[S_no] = S_no;
    // Recorded before the attempt, so the next request starts after this entry whether or not it
    // showed an ad.
    Sub_scene[S_no] = i;
    run = ShowInterstitialOn(k);
    if (run) return;
  }
}

bool AdsSequence::ShowInterstitialOn(int network) {
  switch (static_cast<MyInterstitialAdsMediation>(network)) {
    case MyInterstitialAdsMediation::UNITYADS:
      return ShowOn(unity);
    case MyInterstitialAdsMediation::ADMOBINTERSTITIAL:
      return ShowOn(admob);
    case MyInterstitialAdsMediation::APPLOVININTERSTITIAL:
      return ShowOn(applovin);
    case MyInterstitialAdsMediation::STARTAPPINTERSTITIAL:
      return ShowOn(startapp);
    default:
      return ShowOn(fb);  // FACEBOOKINTERSTITIAL, CHARTBOOST and anything else
  }
}

void AdsSequence::ShowRewardedAds(int i) {
  // Cleared before the checks, so a refused request does not leave an earlier success standing.
  runRewarded = false;
  if (!IsSlot(i, "rewarded video") || !Agreed()) return;
  for (MyRewardedVideoAdsMediation network : scenesArray[i].rewardedScene.RewardedVideoDetails) {
    runRewarded = false;
    switch (network) {
      case MyRewardedVideoAdsMediation::FACEBOOKREWARDED:
        runRewarded = ShowOn(fbRewarded);
        break;
      case MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO:
        runRewarded = ShowOn(admobrewarded);
        break;
      case MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO:
        runRewarded = unity && unity->ShowRewardedAd(kUnityRewardedZone);
        break;
      default:
        // Goes straight to the next plan entry, since this number names no rewarded network
        // handled here.
        continue;
    }
    if (runRewarded) return;
  }
}

void AdsSequence::LoadRewarded() {
  // The flags filter the networks here; the AdMob and Audience Network adapters write theirs back
  // in Loadreward.
  if (!adAvailable::UnityRewardLoaded && unity) unity->Loadreward();
  if (!adAvailable::AdmobRewardLoaded && admobrewarded) admobrewarded->Loadreward();
  if (!adAvailable::FbRewardLoaded && fbRewarded) fbRewarded->Loadreward();
}

// The AdMob and Audience Network adapters call this directly inside the network's callback rather
// than through OnMainLoop, so whatever it triggers must not assume the main thread.
void AdsSequence::onRewardedVideoAdCompleted() {
  onRewardedVideoAdCompletedEvent.Raise();
}

void AdsSequence::onRewardedVideoAdClosed() {
  onRewardedVideoAdClosedEvent.Raise();
}

bool AdsSequence::Agreed() {
  // The setting is looked up at each request, so agreement given during the run counts from the
  // next request on.
  if (PrivacyAgreed()) return true;
  ih::RT().LogOnce("ads.privacy", "AdsSequence: no ad is shown until the privacy notice has been agreed to");
  return false;
}

bool AdsSequence::IsRewardedVideoAvailable(int) {
  return false;
}

void AdsSequence::ShowNativeAds(int) {}

void AdsSequence::NativeDestroy() {}

void AdsSequence::InspectorInterstitialAdsInit(const std::vector<std::string>& names, int slot) {
  if (!IsSlot(slot, "interstitial plan")) return;
  // The rotation state is kept when the plan is replaced. If entry 5 was tried last and the new
  // plan has three entries, the next request computes 6, finds it past the end and starts at 0.
  scenesArray[slot].interstialScene.interstitialAndVideoDetails = PlanOf<MyInterstitialAdsMediation>(names);
}

void AdsSequence::InspectorRewardAdsInit(const std::vector<std::string>& names, int slot) {
  if (!IsSlot(slot, "rewarded plan")) return;
  scenesArray[slot].rewardedScene.RewardedVideoDetails = PlanOf<MyRewardedVideoAdsMediation>(names);
}

void AdsSequence::InspectorNativeAdsInit(const std::vector<std::string>& names, int slot) {
  if (!IsSlot(slot, "native plan")) return;
  scenesArray[slot].nativeAdScene.NativeDetails = PlanOf<MyNativeAdsMediation>(names);
}

void AdsSequence::InspectorInterstitialAdsInit_Withoutnet() {
  constexpr int kEntries = 4;
  for (AdScene& scene : scenesArray) {
    std::vector<MyInterstitialAdsMediation> plan;
    plan.reserve(kEntries);
    for (int e = 0; e < kEntries; ++e) {
      // Each entry is drawn on its own, so one network can appear several times in a slot's four.
      const auto network = static_cast<MyInterstitialAdsMediation>(ih::RT().random().Range(0, 4));
      ih::LogDebug(MediationName(network));
      plan.push_back(network);
    }
    scene.interstialScene.interstitialAndVideoDetails = std::move(plan);
  }
}

void AdsSequence::InspectorRewardAdsInit_Withoutnet() {
  // Fills slot 3 alone, the slot for rewarded and native requests; the other slots keep the
  // rewarded plans they have.
  scenesArray[3].rewardedScene.RewardedVideoDetails = {MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO,
                                                       MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO,
                                                       MyRewardedVideoAdsMediation::FACEBOOKREWARDED};
}

void AdsSequence::InspectorNativeAdsInit_Withoutnet() {
  scenesArray[3].nativeAdScene.NativeDetails = {MyNativeAdsMediation::FacebookNative,
                                                MyNativeAdsMediation::AdmobNative};
}

ih::SettingsStore* AdsSequence::Settings() {
  ih::SettingsStore* store = ih::RT().Service<ih::SettingsStore>();
  if (!store)
    ih::Log("AdsSequence: no settings store; the ad network identifiers are neither stored nor read");
  return store;
}

void AdsSequence::AdsIdsInit(const std::vector<std::string>& list) {
  for (const IdEntry& id : kUsedIds) AdIdList.*id.field = Entry(list, id.index);
  // Without a store the identifiers still reach the adapters for this run; only the saving is
  // skipped.
  if (ih::SettingsStore* store = Settings()) {
    // All of the list or none of it: a game killed halfway through never keeps a mix of two lists.
    ih::Transaction write(store->database());
    bool stored = true;
    // The first failed write ends the loop and leaves the transaction uncommitted.
    for (size_t index = 0; index < list.size() && stored; ++index)
      stored = store->SetString(StoredIdKey(index), list[index]);
    if (stored) write.Commit();
  }
  InitialiseAdapters();
}

void AdsSequence::AdsIdsInit_withoutNet() {
  ih::SettingsStore* store = Settings();
  for (const IdEntry& id : kUsedIds)
    AdIdList.*id.field = store ? store->GetString(StoredIdKey(id.index)) : "";
  InitialiseAdapters();
}

// Empty identifiers are passed on too. The two native identifiers have no adapter in this list;
// FbNativeAd reads FacebookNativeId itself when it loads.
void AdsSequence::InitialiseAdapters() {
  InitialiseOn(admob, AdIdList.AdmobInterstitialAdUnitID);
  InitialiseOn(admobrewarded, AdIdList.AdmobRewardedVideoAdUnitID);
  InitialiseOn(unity, AdIdList.UnityadsAppID);
  InitialiseOn(applovin, AdIdList.ApplovinID);
  InitialiseOn(fb, AdIdList.FacebookInterstitialUnitId);
  InitialiseOn(fbRewarded, AdIdList.FacebookRewardedUnitId);
  InitialiseOn(startapp, AdIdList.StartappApplicationId);
}

void AdsSequence::LogPlans() const {
  for (int slot = 0; slot < kSlots; ++slot) {
    const AdScene& scene = scenesArray[slot];
    ih::Log("Ad plans of slot " + std::to_string(slot) + " (" + kSlotNames[slot] + "): interstitial " +
            PlanText(scene.interstialScene.interstitialAndVideoDetails) + "; rewarded " +
            PlanText(scene.rewardedScene.RewardedVideoDetails) + "; native " +
            PlanText(scene.nativeAdScene.NativeDetails));
  }
}

}  // namespace game
