// The configuration reader against a loopback HTTP server: what a good, failing, missing, malformed,
// oversized or silent answer does to the plans, the stored identifiers and the adapters; and the file's
// own rules, case by case.
#include <chrono>
#include <pugixml.hpp>
#include <thread>

#include "AdsWorld.h"
#include "TestHttpServer.h"
#include "ads/AdsConfiguration.h"
#include "ads/FakeAdapters.h"
#include "ads/Reader.h"
#include "platform/app/Xml.h"

namespace game::test {
namespace {

using Server = ih::test::TestHttpServer;
using Calls = std::vector<std::string>;
using I = MyInterstitialAdsMediation;
using R = MyRewardedVideoAdsMediation;
using N = MyNativeAdsMediation;

// Answers are registered under this path, which has to equal what the reader appends to its base
// address.
constexpr const char* kPath = "/AdsXML/com.tovrel.ironhowl.xml";

// Two log lines count as the end: the plans of slot 4, whether they come from the file or the
// defaults, or the notice that nothing is applied. On a timeout it simply returns, and the
// caller's expectations then report what is missing.
void SettleReader(AdsWorld& world) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!world.t.log().Contains("Ad plans of slot 4") && !world.t.log().Contains("nothing is applied") &&
         std::chrono::steady_clock::now() < deadline) {
    world.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// One "IDs" element with every attribute; `changes` replaces or (with a null value) drops some.
std::string Ids(std::vector<std::pair<std::string, const char*>> changes = {}) {
  std::vector<std::pair<std::string, std::string>> attributes = {
      {"MainMenu", "ADMOBINTERSTITIAL,UNITYADS"},
      {"OnSuccess", "APPLOVININTERSTITIAL"},
      {"OnFailure", "FACEBOOKINTERSTITIAL"},
      {"LoadingScene1", "STARTAPPINTERSTITIAL,ADMOBINTERSTITIAL"},
      {"onReward", "FACEBOOKREWARDED,UNITYADSREWARDEDVIDEO"},
      {"onNative", "AdmobNative"}};
  // The order matters: the position in this list gives both the test value and the number of the
  // settings key. ChartboostAppSignature, at position 12, gets "id12" and is expected under
  // "ID_12".
  const char* ids[] = {"AdmobInterstitialAdUnitID",
                       "AdmobRewardedVideoAdUnitID",
                       "AdmobBannerAdUnitID",
                       "AdmobNativeAdUnitID",
                       "ApplovinID",
                       "UnityadsAppID",
                       "StartappApplicationId",
                       "FacebookInterstitialUnitId",
                       "FacebookRewardedUnitId",
                       "FacebookNativeId",
                       "FacebookBannerId",
                       "ChartboostAppID",
                       "ChartboostAppSignature"};
  for (int i = 0; i < 13; ++i) attributes.emplace_back(ids[i], "id" + std::to_string(i));
  std::string element = "<IDs";
  for (auto& [name, value] : attributes) {
    // Points into the string held by the attribute list, which outlives its use here.
    const char* replaced = value.c_str();
    bool dropped = false;
    for (const auto& [changed, to] : changes)
      if (changed == name) {
        dropped = !to;
        replaced = to;
      }
    // A dropped attribute has a null `replaced`, so it must not reach this concatenation.
    // {"onNative", nullptr} leaves the attribute out, while {"MainMenu", ""} writes MainMenu="".
    // Values are written unescaped, which the entity case needs in order to place "&unit;" in the
    // file.
    if (!dropped) element += " " + name + "=\"" + replaced + "\"";
  }
  return element + "/>";
}

// The "IDs" elements have to be children of a root element to be found, so the body is wrapped in
// one.
std::string Document(const std::string& body) {
  return "<?xml version=\"1.0\"?><Config>" + body + "</Config>";
}

class ReaderTest : public ::testing::Test {
 protected:
  // The fakes go in before a test can start a reader, so the journal sees adapter calls from the
  // first one on. Reachability is passed through for the offline variant, which must be without a
  // network from the start.
  explicit ReaderTest(ih::Reachability reach = ih::Reachability::ReachableViaLocalAreaNetwork)
      : world(reach) {
    ads = &world.Sequencer();
    InstallFakes(*ads, journal);
  }
  // A scene with a reader starts: it reads from `base` (the loopback server unless given).
  void StartReader(std::string base = "") {
    // The base address must be in place before the component is created, since a reader that
    // starts goes straight to its request.
    world.t->AddService(std::make_unique<AdsConfiguration>(base.empty() ? server.Url("") : base));
    world.t->CreateObject("AdsReader")->AddComponent<Reader>();
  }
  // Frames until the reader is done with its request; the transfer takes real time, so frames wait a
  // little each (the deadline only keeps a broken reader from hanging the suite).
  void Settle() { SettleReader(world); }
  int StoredIds() {
    int count = 0;
    // HasKey adds 0 or 1 for "ID_0" to "ID_14". A key stored with empty text counts too, so this
    // counts what was written, not what is usable.
    for (int i = 0; i < 15; ++i) count += world.settings.HasKey("ID_" + std::to_string(i));
    return count;
  }
  const std::vector<I>& Interstitials(int slot) {
    return ads->scenesArray[slot].interstialScene.interstitialAndVideoDetails;
  }

  Server server;
  AdsWorld world;
  AdsSequence* ads = nullptr;
  AdJournal journal;
};

TEST_F(ReaderTest, AGoodConfigurationSetsThePlansStoresTheIdentifiersAndInitialisesTheAdapters) {
  server.On(kPath, Server::Page(Document(Ids())));
  StartReader();
  Settle();
  EXPECT_FALSE(ads->NoInternet);
  // Slot 0 takes MainMenu, slot 2 OnFailure and slot 4 LoadingScene1. Slot 3 takes onReward and
  // onNative instead of an interstitial plan.
  EXPECT_EQ((std::vector<I>{I::ADMOBINTERSTITIAL, I::UNITYADS}), Interstitials(0));
  EXPECT_EQ((std::vector<I>{I::STARTAPPINTERSTITIAL, I::ADMOBINTERSTITIAL}), Interstitials(4));
  EXPECT_TRUE(Interstitials(3).empty()) << "the file gives slot 3 no interstitial plan";
  EXPECT_EQ((std::vector<R>{R::FACEBOOKREWARDED, R::UNITYADSREWARDEDVIDEO}),
            ads->scenesArray[3].rewardedScene.RewardedVideoDetails);
  EXPECT_EQ(std::vector<N>{N::AdmobNative}, ads->scenesArray[3].nativeAdScene.NativeDetails);
  EXPECT_EQ(15, StoredIds());
  EXPECT_EQ("id12", world.settings.GetString("ID_12"));
  // The fallback "absent" would come back if the key didn't exist, so an empty result shows that
  // an empty identifier was really stored.
  EXPECT_EQ("", world.settings.GetString("ID_14", "absent"));
  // Comparing whole lists fixes the order of the calls as well as their arguments. The numbers
  // lead back to the list in Ids: "id5" is UnityadsAppID, "id4" ApplovinID. The native identifier
  // "id3" goes into AdIdList and to no adapter here.
  EXPECT_EQ((Calls{"AdMob init id0", "AdMobRewarded init id1", "Unity init id5", "AppLovin init id4",
                   "FbInterstitial init id7", "FbRewarded init id8", "StartApp init id6"}),
            journal.calls);
  EXPECT_EQ("id3", ads->AdIdList.AdmobNativeAdUnitID);
  EXPECT_TRUE(
      world.t.log().Contains("Ad plans of slot 0 (main menu): interstitial ADMOBINTERSTITIAL, UNITYADS; "
                             "rewarded none; native none"));
  ASSERT_TRUE(Reader::xmlObj);
  EXPECT_STREQ("Config", Reader::xmlObj->document_element().name());
}

TEST_F(ReaderTest, AFailedRequestFallsBackToTheDefaultPlansAndTheStoredIdentifiers) {
  // Two stored identifiers are enough to tell whether each adapter gets its own: position 0
  // belongs to the AdMob interstitial and 8 to the rewarded Audience Network unit.
  world.settings.SetString("ID_0", "stored-admob");
  world.settings.SetString("ID_8", "stored-audience");
  server.On(kPath, Server::Page("trouble", 500));
  StartReader();
  Settle();
  EXPECT_TRUE(world.t.log().Contains("Error"));
  EXPECT_TRUE(world.t.log().Contains("HTTP status 500"));
  // The defaults give four interstitials to every slot, also to slot 3, which the file leaves
  // without any.
  for (int slot = 0; slot < AdsSequence::kSlots; ++slot) EXPECT_EQ(4u, Interstitials(slot).size());
  EXPECT_EQ((std::vector<R>{R::UNITYADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED}),
            ads->scenesArray[3].rewardedScene.RewardedVideoDetails);
  // Adapters without a stored identifier are still initialised, with empty text.
  EXPECT_EQ((Calls{"AdMob init stored-admob", "AdMobRewarded init ", "Unity init ", "AppLovin init ",
                   "FbInterstitial init ", "FbRewarded init stored-audience", "StartApp init "}),
            journal.calls);
  // The two keys are those the test set itself.
  EXPECT_EQ(2, StoredIds()) << "nothing is written";
}

TEST_F(ReaderTest, AnAnswerOverOneMebibyteIsRefusedAsAnError) {
  // The padding alone is 1 << 20 = 1,048,576 characters, so the markup around it takes the answer
  // over the limit. It sits in an XML comment, which keeps the document well-formed and leaves
  // size as the sole reason for refusal.
  server.On(kPath, Server::Page(Document(Ids() + "<!--" + std::string(1 << 20, 'x') + "-->")));
  StartReader();
  Settle();
  EXPECT_TRUE(world.t.log().Contains("Error"));
  EXPECT_TRUE(world.t.log().Contains("larger than"));
  EXPECT_EQ(0, StoredIds());
  EXPECT_EQ(4u, Interstitials(0).size()) << "the default plans";
}

TEST_F(ReaderTest, AMalformedFileAppliesNothingAndFallsBackToNothing) {
  // "IDs" is opened but never closed, so parsing fails at the end tag of "Config". Unlike a failed
  // request, an answer that arrived but can't be parsed brings in neither the default plans nor
  // the stored identifiers, and no adapter is started.
  server.On(kPath, Server::Page("<Config><IDs MainMenu=\"UNITYADS\"></Config>"));
  StartReader();
  Settle();
  EXPECT_TRUE(world.t.log().Contains("is not well-formed"));
  EXPECT_FALSE(world.t.log().Contains("Error"));
  EXPECT_TRUE(Interstitials(0).empty());
  EXPECT_TRUE(journal.calls.empty());
  EXPECT_EQ(0, StoredIds());
}

TEST_F(ReaderTest, AServerThatNeverAnswersDoesNotHoldUpTheFrames) {
  server.On(kPath, Server::Silent());
  StartReader();
  // Sixty frames with pauses of at least 2 ms give the request 120 ms or more of real time to
  // connect.
  for (int i = 0; i < 60; ++i) {  // frames go by in real time while the request waits
    world.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One connection shows that the request did go out and wasn't repeated while it waited.
  EXPECT_EQ(1, server.Connections());
  EXPECT_FALSE(world.t.log().Contains("Ad plans"));
  EXPECT_TRUE(journal.calls.empty());
}

TEST_F(ReaderTest, OnlyTheShippedConfigurationMayBeReadAsAFile) {
  StartReader("file:///etc");  // a stored or given base must be http(s)
  Settle();
  // A refused address is reported through the same "Error" line as a failed request.
  EXPECT_TRUE(world.t.log().Contains("Error"));
  EXPECT_TRUE(world.t.log().Contains("refused address"));
}

// Uses no fixture, so no loopback address is given and no fake adapters are installed.
TEST(ReaderShippedTest, AFreshInstallationReadsTheConfigurationShippedWithTheGame) {
  AdsWorld world;
  AdsSequence& ads = world.Sequencer();
  world.t->CreateObject("AdsReader")->AddComponent<Reader>();
  SettleReader(world);
  EXPECT_EQ(0u, world.t.log().Count("Error"));
  // Three entries can't be the default plan, which has four, so the shipped file was really read.
  EXPECT_EQ(3u, ads.scenesArray[0].interstialScene.interstitialAndVideoDetails.size());
  EXPECT_EQ("ironhowl-house/admob/native", ads.AdIdList.AdmobNativeAdUnitID);
}

class OfflineReaderTest : public ReaderTest {
 protected:
  // The world is built offline, before any reader exists.
  OfflineReaderTest() : ReaderTest(ih::Reachability::NotReachable) {}
};

TEST_F(OfflineReaderTest, WithoutANetworkNothingIsFetchedSetOrStored) {
  // A good answer is ready, so zero connections below means that the reader never tried, not that
  // it tried and failed.
  server.On(kPath, Server::Page(Document(Ids())));
  world.settings.SetString("ID_0", "stored-admob");
  StartReader();
  world.Frames(20);
  EXPECT_TRUE(world.t.log().Contains("Internet Not Available..."));
  EXPECT_TRUE(ads->NoInternet);
  EXPECT_EQ(0, server.Connections());
  EXPECT_TRUE(journal.calls.empty()) << "not even the stored identifiers";
  EXPECT_TRUE(Interstitials(0).empty());
  EXPECT_EQ(1, StoredIds());
}

// The rules of the file, applied by getIDs to a parsed document.
struct FileCase {
  const char* name;
  std::string document;
  std::vector<I> mainMenu;    // slot 0's interstitial plan after it
  std::vector<I> onFailure;   // slot 2's
  std::vector<R> onReward;    // slot 3's rewarded plan
  // Seven for each "IDs" element applied in full, so 14 for two of them and 0 when a missing
  // attribute stops the work.
  size_t adapterInits;        // calls into the adapters
  std::string storedFirstId;  // "ID_0", "" when nothing was stored
};

class ReaderFileTest : public ReaderTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ReaderFileTest, AppliesWhatTheFileSays) {
  const FileCase& c = GetParam();
  world.t->CreateObject("AdsReader")->AddComponent<Reader>();  // starts offline: no request, lists made
  // Must come before the frame below, in which the reader starts and would otherwise send a
  // request.
  world.app.ForceReachability(ih::Reachability::NotReachable);
  world.Frames(1);
  Reader& reader = *world.t->Find("AdsReader")->GetComponent<Reader>();
  // The document is a static member shared by all readers, so it is replaced here for each case,
  // and getIDs works on exactly this text.
  Reader::xmlObj = std::make_shared<pugi::xml_document>();
  std::string error;
  ASSERT_TRUE(ih::ParseXml(c.document, *Reader::xmlObj, &error)) << error;
  reader.getIDs();
  EXPECT_EQ(c.mainMenu, Interstitials(0));
  EXPECT_EQ(c.onFailure, Interstitials(2));
  EXPECT_EQ(c.onReward, ads->scenesArray[3].rewardedScene.RewardedVideoDetails);
  EXPECT_EQ(c.adapterInits, journal.calls.size());
  EXPECT_EQ(c.storedFirstId, world.settings.GetString("ID_0"));
}

// Plans are split at commas without trimming: "ADMOBINTERSTITIAL, UNITYADS" gives " UNITYADS" with
// its blank, which matches no name and becomes FACEBOOKINTERSTITIAL. An unmatched rewarded name
// becomes UNITYADSREWARDEDVIDEO in the same way. Attributes are taken in order: without onNative
// the earlier plans stand but nothing is stored or initialised, and without OnFailure the reward
// plan is lost as well. Of two "IDs" elements the later one wins, though both initialise the
// adapters. An entity reference stays as literal text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderFileTest,
    ::testing::Values(
        FileCase{
            "NamesMatchExactlyAndBlanksCount",
            Document(Ids({{"MainMenu", "ADMOBINTERSTITIAL, UNITYADS"}, {"onReward", "admobrewardedvideo"}})),
            {I::ADMOBINTERSTITIAL, I::FACEBOOKINTERSTITIAL},
            {I::FACEBOOKINTERSTITIAL},
            {R::UNITYADSREWARDEDVIDEO},
            7,
            "id0"},
        FileCase{"AnEmptyPlanIsOneEntryAndAWrongKindsNameIsZeroAndChartboostIsFive",
                 Document(Ids({{"MainMenu", ""}, {"OnFailure", "FACEBOOKREWARDED,CHARTBOOST"}})),
                 {I::FACEBOOKINTERSTITIAL},
                 {I::FACEBOOKINTERSTITIAL, I::CHARTBOOST},
                 {R::FACEBOOKREWARDED, R::UNITYADSREWARDEDVIDEO},
                 7,
                 "id0"},
        FileCase{"AMissingAttributeStopsEverythingAfterIt",
                 Document(Ids({{"onNative", nullptr}})),
                 {I::ADMOBINTERSTITIAL, I::UNITYADS},
                 {I::FACEBOOKINTERSTITIAL},
                 {R::FACEBOOKREWARDED, R::UNITYADSREWARDEDVIDEO},
                 0,
                 ""},
        FileCase{"AMissingPlanLeavesTheLaterPlansUnset",
                 Document(Ids({{"OnFailure", nullptr}})),
                 {I::ADMOBINTERSTITIAL, I::UNITYADS},
                 {},
                 {},
                 0,
                 ""},
        FileCase{"OnlyChildrenOfTheRootCount", "<IDs MainMenu=\"UNITYADS\"/>", {}, {}, {}, 0, ""},
        FileCase{"EachIdsElementIsAppliedInTurn",
                 Document(Ids() + Ids({{"MainMenu", "UNITYADS"}, {"AdmobInterstitialAdUnitID", "second"}})),
                 {I::UNITYADS},
                 {I::FACEBOOKINTERSTITIAL},
                 {R::FACEBOOKREWARDED, R::UNITYADSREWARDEDVIDEO},
                 14,
                 "second"},
        FileCase{"EntitiesAreNeverExpanded",
                 "<?xml version=\"1.0\"?><!DOCTYPE Config [<!ENTITY unit \"EXPANDED\"> <!ENTITY ext SYSTEM "
                 "\"file:///etc/passwd\">]><Config>" +
                     Ids({{"AdmobInterstitialAdUnitID", "&unit;&ext;"}}) + "</Config>",
                 {I::ADMOBINTERSTITIAL, I::UNITYADS},
                 {I::FACEBOOKINTERSTITIAL},
                 {R::FACEBOOKREWARDED, R::UNITYADSREWARDEDVIDEO},
                 7,
                 "&unit;&ext;"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game::test
