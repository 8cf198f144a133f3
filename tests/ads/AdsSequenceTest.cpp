/*
 * Checks which networks AdsSequence asks for an advertisement, in what order, and what it stores
 * and logs along the way. The fixture swaps the real adapters for fakes that write their calls to
 * a journal and answer from a scripted queue. A test installs plans for numbered slots, makes
 * requests through the two helpers and compares the calls each one returns. The first test builds
 * its own runtime instead, to run the adapters without fakes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "ads/AdAvailable.h"
#include "ads/AdsSequence.h"
#include "ads/AdsTypes.h"
#include "ads/FakeAdapters.h"
#include "platform/persist/SettingsStore.h"
#include "support/TestRuntime.h"

namespace game::test {
namespace {

using Calls = std::vector<std::string>;
using Names = std::vector<std::string>;

const Names kAdmobUnityApplovin = {"ADMOBINTERSTITIAL", "UNITYADS", "APPLOVININTERSTITIAL"};

class AdsSequenceTest : public ::testing::Test {
 protected:
  // The order matters: the types are registered before the component is created, the settings
  // exist before the component can read them, and the fakes go in after the frame, once there are
  // adapters to replace.
  AdsSequenceTest() {
    RegisterAdsTypes();
    settings = &t->AddService(std::make_unique<ih::SettingsStore>(std::make_shared<ih::Database>("")));
    settings->SetInt("Policy", 2);  // the privacy notice was agreed to
    ads = t->CreateObject("Ads")->AddComponent<AdsSequence>();
    t.Frames(1);  // the adapters are made before the first frame
    InstallFakes(*ads, journal);
  }
  // These flags are static and outlive the fixture. Left at true, they would make LoadRewarded
  // skip networks in whichever test runs next.
  ~AdsSequenceTest() override {
    adAvailable::UnityRewardLoaded = adAvailable::AdmobRewardLoaded = adAvailable::FbRewardLoaded = false;
  }

  // Clearing the journal first makes the result hold this request's calls alone. Scripted answers
  // that are still unused stay queued for the next request.
  Calls Interstitial(int slot) {
    journal.calls.clear();
    ads->ShowInterstitialAds(slot);
    return journal.calls;
  }
  Calls Rewarded(int slot) {
    journal.calls.clear();
    ads->ShowRewardedAds(slot);
    return journal.calls;
  }

  // The runtime owns the settings service and the component, so the two raw pointers below are
  // valid only as long as it lives.
  ih::test::TestRuntime t{"ads"};
  ih::SettingsStore* settings = nullptr;
  AdsSequence* ads = nullptr;
  AdJournal journal;
};

// With no fakes there is no journal to read, so the evidence is the state left behind. The plan
// has five entries, and Sub_scene[0] ending at 4 shows that the request went on to the last one
// instead of giving up at the first adapter without a service.
TEST(AdsSequenceWithoutAdService, TheAdaptersStayEmptyAndEveryRequestShowsNothing) {
  RegisterAdsTypes();
  ih::test::TestRuntime t("ads");
  t->AddService(std::make_unique<ih::SettingsStore>(std::make_shared<ih::Database>(""))).SetInt("Policy", 2);
  AdsSequence* ads = t->CreateObject("Ads")->AddComponent<AdsSequence>();
  t.Frames(1);
  ads->AdsIdsInit_withoutNet();
  EXPECT_EQ(1, t.log().Count("runs no ad service"));
  ads->InspectorInterstitialAdsInit({"FACEBOOKINTERSTITIAL", "UNITYADS", "ADMOBINTERSTITIAL",
                                     "APPLOVININTERSTITIAL", "STARTAPPINTERSTITIAL"},
                                    0);
  ads->InspectorRewardAdsInit_Withoutnet();
  ads->ShowInterstitialAds(0);
  EXPECT_FALSE(ads->run);
  EXPECT_EQ(4, ads->Sub_scene[0]);  // every entry was tried
  ads->ShowRewardedAds(3);
  EXPECT_FALSE(ads->runRewarded);
  ads->LoadRewarded();
  EXPECT_FALSE(adAvailable::UnityRewardLoaded || adAvailable::AdmobRewardLoaded ||
               adAvailable::FbRewardLoaded);
}

TEST_F(AdsSequenceTest, NothingIsShownBeforeThePrivacyNoticeIsAgreedTo) {
  settings->SetInt("Policy", 1);
  ads->InspectorInterstitialAdsInit({"UNITYADS"}, 0);
  ads->InspectorRewardAdsInit({"UNITYADSREWARDEDVIDEO"}, 3);
  // Set to true beforehand, so that finding it false below proves the refused request cleared it.
  ads->runRewarded = true;
  EXPECT_TRUE(Interstitial(0).empty());
  EXPECT_TRUE(Rewarded(3).empty());
  EXPECT_FALSE(ads->runRewarded) << "a caller learns that nothing was shown";
  EXPECT_EQ(1, t.log().Count("until the privacy notice has been agreed to"));
  // Agreement given later takes effect on the next request without a new plan or component, so the
  // setting must be read per request. The two refusals above share a single log line.
  settings->SetInt("Policy", 2);
  EXPECT_EQ(Calls{"Unity"}, Interstitial(0));
}

// One scripted run: requests lists, for each successive request, the networks it is expected to
// call in order. A request ends at the first true answer or after the last entry of the plan, so
// the answers in results are spread over several requests.
struct RotationCase {
  const char* name;
  Names plan;
  std::deque<bool> results;  // answers to successive show calls, whichever network
  bool otherwise;            // the answer once `results` is used up
  std::vector<Calls> requests;
};

class InterstitialRotation : public AdsSequenceTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(InterstitialRotation, TriesTheNetworksInTurn) {
  const RotationCase& c = GetParam();
  ads->InspectorInterstitialAdsInit(c.plan, 2);
  journal.results = c.results;
  journal.otherwise = c.otherwise;
  for (size_t r = 0; r < c.requests.size(); ++r)
    EXPECT_EQ(c.requests[r], Interstitial(2)) << "request " << r + 1;
}

// In the second case the answers false, true, false give AdMob and Unity to the first request. The
// second starts at AppLovin, fails and ends there without wrapping, and the third begins again at
// AdMob with the fallback answer true. In the last case all answers are false, so one request
// walks the whole plan and reveals the network behind each entry: the final four names, among them
// one with a leading space and one in lower case, all end at FbInterstitial. Test names must be
// valid identifiers, hence the run-together words.
INSTANTIATE_TEST_SUITE_P(
    Plans, InterstitialRotation,
    ::testing::Values(
        RotationCase{"EveryNetworkShows",
                     kAdmobUnityApplovin,
                     {},
                     true,
                     {{"AdMob"}, {"Unity"}, {"AppLovin"}, {"AdMob"}}},
        RotationCase{"NextRequestStartsPastTheLastTriedAndDoesNotWrap",
                     kAdmobUnityApplovin,
                     {false, true, false},
                     true,
                     {{"AdMob", "Unity"}, {"AppLovin"}, {"AdMob"}}},
        RotationCase{"AllFailThenWrapToTheFirst",
                     kAdmobUnityApplovin,
                     {},
                     false,
                     {{"AdMob", "Unity", "AppLovin"}, {"AdMob", "Unity", "AppLovin"}}},
        RotationCase{
            "OneEntryIsTriedEveryTime", {"UNITYADS"}, {true, false}, true, {{"Unity"}, {"Unity"}, {"Unity"}}},
        RotationCase{"EachNumberHasItsNetwork",
                     {"FACEBOOKINTERSTITIAL", "UNITYADS", "ADMOBINTERSTITIAL", "APPLOVININTERSTITIAL",
                      "STARTAPPINTERSTITIAL", "CHARTBOOST", " UNITYADS", "EMPTY", "unityads"},
                     {},
                     false,
                     {{"FbInterstitial", "Unity", "AdMob", "AppLovin", "StartApp", "FbInterstitial",
                       "FbInterstitial", "FbInterstitial", "FbInterstitial"}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The requests are interleaved on purpose. Slot 0 has reached AppLovin when slot 4 makes its
// second request, and slot 4 still gets Unity; a shared position would fail here.
TEST_F(AdsSequenceTest, SlotsRotateIndependently) {
  ads->InspectorInterstitialAdsInit(kAdmobUnityApplovin, 0);
  ads->InspectorInterstitialAdsInit(kAdmobUnityApplovin, 4);
  EXPECT_EQ(Calls{"AdMob"}, Interstitial(0));
  EXPECT_EQ(Calls{"AdMob"}, Interstitial(4));
  EXPECT_EQ(Calls{"Unity"}, Interstitial(0));
  EXPECT_EQ(Calls{"AppLovin"}, Interstitial(0));
  EXPECT_EQ(Calls{"Unity"}, Interstitial(4));
}

// A new plan replaces the entries but not the position. Two requests leave the slot at entry 1, so
// the next one would be entry 2, which the two-entry plan does not have.
TEST_F(AdsSequenceTest, ReplacedPlanKeepsTheSlotsRotation) {
  ads->InspectorInterstitialAdsInit(kAdmobUnityApplovin, 1);
  EXPECT_EQ(Calls{"AdMob"}, Interstitial(1));
  EXPECT_EQ(Calls{"Unity"}, Interstitial(1));
  ads->InspectorInterstitialAdsInit({"STARTAPPINTERSTITIAL", "APPLOVININTERSTITIAL"}, 1);
  EXPECT_EQ(Calls{"StartApp"}, Interstitial(1));  // one past entry 1 wraps in the shorter plan
  EXPECT_EQ(Calls{"AppLovin"}, Interstitial(1));
}

TEST_F(AdsSequenceTest, RewardedPlansStartFromTheFirstEntryEveryTime) {
  ads->InspectorRewardAdsInit({"UNITYADSREWARDEDVIDEO", "ADMOBREWARDEDVIDEO", "FACEBOOKREWARDED"}, 3);
  // Six answers serve three requests: two for the first, which stops at AdMob, three for the
  // second, where all fail, and one for the third. Unity comes first each time, unlike the
  // rotation of interstitials.
  journal.results = {false, true, false, false, false, true};
  EXPECT_EQ((Calls{"Unity rewardedVideo", "AdMobRewarded"}), Rewarded(3));
  EXPECT_EQ((Calls{"Unity rewardedVideo", "AdMobRewarded", "FbRewarded"}), Rewarded(3));
  EXPECT_FALSE(ads->runRewarded);
  EXPECT_EQ((Calls{"Unity rewardedVideo"}), Rewarded(3));
  EXPECT_TRUE(ads->runRewarded);
}

TEST_F(AdsSequenceTest, AbsentPlansShowNothingAndChangeNothing) {
  for (int slot = 0; slot < AdsSequence::kSlots; ++slot) {
    EXPECT_TRUE(Interstitial(slot).empty());
    EXPECT_TRUE(Rewarded(slot).empty());
  }
  // Here -1 means that no entry has been tried yet; a request on a slot without a plan must not
  // move it.
  EXPECT_EQ(-1, ads->sceneNumb[0]);
  EXPECT_EQ(-1, ads->Sub_scene[0]);
  EXPECT_FALSE(ads->SneAssign);
}

TEST_F(AdsSequenceTest, SlotsOutsideZeroToFourAreIgnoredWithOneLine) {
  // The valid slots are filled first, so a bad number that was clamped or wrapped onto a real slot
  // would show something and fail the test.
  for (int slot = 0; slot < AdsSequence::kSlots; ++slot) {
    ads->InspectorInterstitialAdsInit({"UNITYADS"}, slot);
    ads->InspectorRewardAdsInit({"FACEBOOKREWARDED"}, slot);
  }
  // Covers both neighbours of the valid range and the extremes of int, where arithmetic on the
  // slot before the range check could overflow. Each of the five calls below must add exactly one
  // line.
  for (int slot : {-1, 5, 9, 10, INT_MAX, INT_MIN}) {
    const size_t before = t.log().lines.size();
    EXPECT_TRUE(Interstitial(slot).empty());
    EXPECT_TRUE(Rewarded(slot).empty());
    ads->InspectorInterstitialAdsInit({"UNITYADS"}, slot);
    ads->InspectorRewardAdsInit({"UNITYADSREWARDEDVIDEO"}, slot);
    ads->InspectorNativeAdsInit({"AdmobNative"}, slot);
    ASSERT_EQ(before + 5, t.log().lines.size());
    EXPECT_NE(std::string::npos, t.log().lines[before].find("slot " + std::to_string(slot)));
  }
  for (int entry : ads->sceneNumb) EXPECT_EQ(-1, entry);
}

TEST_F(AdsSequenceTest, DefaultPlansUseEveryInterstitialNetworkButChartboost) {
  // Slots 1 and 0 get plans of their own before the defaults are applied. The checks below show
  // that defaults fill the empty slot 3 and leave existing plans alone.
  ads->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 1);
  ads->InspectorNativeAdsInit({"AdmobNative"}, 0);
  ads->InspectorRewardAdsInit_Withoutnet();
  ads->InspectorNativeAdsInit_Withoutnet();
  using R = MyRewardedVideoAdsMediation;
  using N = MyNativeAdsMediation;
  EXPECT_EQ((std::vector<R>{R::UNITYADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED}),
            ads->scenesArray[3].rewardedScene.RewardedVideoDetails);
  EXPECT_EQ((std::vector<N>{N::FacebookNative, N::AdmobNative}),
            ads->scenesArray[3].nativeAdScene.NativeDetails);
  EXPECT_EQ(std::vector<R>{R::ADMOBREWARDEDVIDEO}, ads->scenesArray[1].rewardedScene.RewardedVideoDetails);
  EXPECT_EQ(std::vector<N>{N::AdmobNative}, ads->scenesArray[0].nativeAdScene.NativeDetails);

  // Five slots of four entries make 20 draws a round and 1000 over 50 rounds. That is enough for
  // each of the numbers 0 to 4 to turn up, while any other number would break the comparison at
  // the end.
  std::set<int> drawn;
  for (int round = 0; round < 50; ++round) {
    t.log().lines.clear();
    ads->InspectorInterstitialAdsInit_Withoutnet();
    Names logged;
    for (const AdScene& scene : ads->scenesArray) {
      ASSERT_EQ(4u, scene.interstialScene.interstitialAndVideoDetails.size());
      for (MyInterstitialAdsMediation n : scene.interstialScene.interstitialAndVideoDetails) {
        drawn.insert(static_cast<int>(n));
        logged.emplace_back(MediationName(n));
      }
    }
    // The log must hold one line per entry, in slot order and then entry order, and nothing else.
    ASSERT_EQ(logged, t.log().lines);
  }
  EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4}), drawn);
}

TEST_F(AdsSequenceTest, LoadRewardedAsksOnlyTheNetworksNotYetReady) {
  ads->LoadRewarded();
  EXPECT_EQ((Calls{"Unity load", "AdMobRewarded load", "FbRewarded load"}), journal.calls);
  journal.calls.clear();
  // Readiness is set by hand here, since the fakes only record the load call. A network whose flag
  // is up is left out and the others keep their order.
  adAvailable::UnityRewardLoaded = true;
  ads->LoadRewarded();
  EXPECT_EQ((Calls{"AdMobRewarded load", "FbRewarded load"}), journal.calls);
  journal.calls.clear();
  adAvailable::AdmobRewardLoaded = adAvailable::FbRewardLoaded = true;
  ads->LoadRewarded();
  EXPECT_TRUE(journal.calls.empty());
}

TEST_F(AdsSequenceTest, IdentifiersAreAppliedStoredAndReadBack) {
  const Calls emptyInits = {"AdMob init ",          "AdMobRewarded init ", "Unity init ",   "AppLovin init ",
                            "FbInterstitial init ", "FbRewarded init ",    "StartApp init "};
  // The adapters are still initialised when nothing is stored, each with an empty identifier.
  ads->AdsIdsInit_withoutNet();  // a first run: nothing stored yet
  EXPECT_EQ(emptyInits, journal.calls);

  Names list;
  for (int i = 0; i < 13; ++i) list.push_back("id" + std::to_string(i));
  // The two entries added here are empty strings, yet they must get keys as well. The default
  // "absent" in the loop below tells a stored empty value from a missing one.
  list.resize(15);
  // Values set beforehand show which fields the list leaves alone: the banner keeps its text
  // although entry 2 holds "id2".
  ads->AdIdList.AdmobBannerAdUnitID = "editor banner";
  ads->AdIdList.KidozPubId = "editor kidoz";
  journal.calls.clear();
  ads->AdsIdsInit(list);

  const Calls inits = {"AdMob init id0",    "AdMobRewarded init id1",  "Unity init id5",
                       "AppLovin init id4", "FbInterstitial init id7", "FbRewarded init id8",
                       "StartApp init id6"};
  EXPECT_EQ(inits, journal.calls);
  for (int i = 0; i < 15; ++i) {
    const std::string key = "ID_" + std::to_string(i);
    ASSERT_TRUE(settings->HasKey(key)) << key;
    EXPECT_EQ(list[i], settings->GetString(key, "absent")) << key;
  }
  const AdNetworkIDs& ids = ads->AdIdList;
  EXPECT_EQ("id3", ids.AdmobNativeAdUnitID);
  EXPECT_EQ("id9", ids.FacebookNativeId);
  EXPECT_EQ("editor banner", ids.AdmobBannerAdUnitID);  // entries 2, 10, 11 and 12 are only stored
  EXPECT_EQ("", ids.FacebookBannerId);
  EXPECT_EQ("", ids.ChartboostAppID);
  EXPECT_EQ("editor kidoz", ids.KidozPubId);

  // Wiping the identifiers in memory means that the second initialisation can get them only from
  // the settings.
  ads->AdIdList = AdNetworkIDs{};
  journal.calls.clear();
  ads->AdsIdsInit_withoutNet();
  EXPECT_EQ(inits, journal.calls);
  EXPECT_EQ("id3", ads->AdIdList.AdmobNativeAdUnitID);
  EXPECT_EQ("id9", ads->AdIdList.FacebookNativeId);
  EXPECT_EQ("", ads->AdIdList.AdmobBannerAdUnitID);  // not read back
}

// Positions past the end of the list read as empty identifiers, and no key is written for them, as
// ID_1 shows.
TEST_F(AdsSequenceTest, ShortIdentifierListGivesEmptyIdentifiers) {
  ads->AdsIdsInit({"only-admob"});
  EXPECT_EQ("only-admob", ads->AdIdList.AdmobInterstitialAdUnitID);
  EXPECT_EQ("", ads->AdIdList.FacebookNativeId);
  EXPECT_EQ("only-admob", settings->GetString("ID_0"));
  EXPECT_FALSE(settings->HasKey("ID_1"));
}

// A configuration may give a plan of any length; it is kept whole, but a line of the log names only the
// first of its entries.
TEST_F(AdsSequenceTest, ALongPlanIsKeptWholeAndLoggedInOneShortLine) {
  Names plan(9000, "UNITYADS");
  plan[0] = "ADMOBINTERSTITIAL";
  ads->InspectorInterstitialAdsInit(plan, 0);
  ads->InspectorRewardAdsInit(Names(120000, "no such network"), 3);
  // Drops whatever installing the plans logged, so that the five lines counted below come from
  // LogPlans alone, one per slot.
  t.log().lines.clear();
  ads->LogPlans();

  EXPECT_EQ(9000u, ads->scenesArray[0].interstialScene.interstitialAndVideoDetails.size());
  EXPECT_EQ(120000u, ads->scenesArray[3].rewardedScene.RewardedVideoDetails.size());
  ASSERT_EQ(5u, t.log().lines.size());
  EXPECT_TRUE(
      t.log().Contains("interstitial ADMOBINTERSTITIAL, UNITYADS, UNITYADS, UNITYADS, UNITYADS, UNITYADS, "
                       "UNITYADS, UNITYADS, UNITYADS … and 8,991 more;"))
      << t.log().lines[0];
  // Nine names are written out and the rest counted: 9 + 8,991 makes 9,000 above, and 9 + 119,991
  // makes 120,000 here. Unknown network names are kept and counted like known ones.
  EXPECT_TRUE(t.log().Contains(" … and 119,991 more;")) << t.log().lines[3];
  for (const std::string& line : t.log().lines) EXPECT_LT(line.size(), 600u) << line;
}

// The event is static while the shop lives on the stack, so the handler has to be removed before
// the test returns. Completion is raised twice, and a single bonus shows both that the
// subscription worked and that its removal did.
TEST_F(AdsSequenceTest, CompletionIsRaisedThroughTheSequencer) {
  struct Shop {
    int bonuses = 0;
    void Bonus() { ++bonuses; }
  } shop;
  const RewardHandler handler = RewardHandler::Of<&Shop::Bonus>(shop);
  AdsSequence::onRewardedVideoAdCompletedEvent.Subscribe(handler);
  AdsSequence::onRewardedVideoAdCompleted();
  AdsSequence::onRewardedVideoAdCompletedEvent.Unsubscribe(handler);
  AdsSequence::onRewardedVideoAdCompleted();
  EXPECT_EQ(1, shop.bonuses);
}

}  // namespace

}  // namespace game::test
