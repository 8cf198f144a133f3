// The network clients over the desktop service: an ad is ready only once loaded and while nothing else
// is on screen, events arrive on the callback thread in the order of the showing, a rewarded view
// reports its reward exactly once when watched to the end, and a client that has gone hears nothing.
#include <atomic>
#include <mutex>

#include "AdnetFixture.h"
#include "platform/adnet/AdMobClient.h"
#include "platform/adnet/AudienceNetworkClient.h"
#include "platform/adnet/UnityAdsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace ih::test {
namespace {

// Event names in arrival order, written from the callback thread.
struct Journal {
  std::mutex mutex;
  std::string text;
  // Starts true and is ANDed with each event's thread check, so a single event heard off the
  // callback thread leaves it false for good.
  bool offThread = true;
  void Add(AdService& ads, const std::string& event) {
    std::lock_guard lock(mutex);
    text += event + " ";
    offThread = offThread && ads.OnCallbackThread();
  }
  // Empties the text as it returns it, so each expectation sees just the events since the previous
  // Take. Every name ends in a space, hence "loaded " in the comparisons.
  std::string Take() {
    std::lock_guard lock(mutex);
    return std::exchange(text, "");
  }
};

class AdClientsTest : public AdnetTest {
 protected:
  // Presses the ad screen's own button through the UI, so a creative's closeLock applies. The
  // fixture's creatives lock for 1 s, and callers let at least that much frame time pass first.
  void Close() {
    std::string why;
    EXPECT_TRUE(ui.Click("AdScreen/Close", why)) << why;
  }
  Journal journal;
};

TEST_F(AdClientsTest, AnAdMobInterstitialIsReadyOnceLoadedAndTellsItsShowing) {
  admob::InterstitialAd ad(ads, "unit");
  ad.OnAdLoaded.Add([&] { journal.Add(ads, "loaded"); });
  ad.OnAdOpening.Add([&] { journal.Add(ads, "opening"); });
  ad.OnAdClosed.Add([&] { journal.Add(ads, "closed"); });
  EXPECT_FALSE(ad.IsLoaded());
  ad.LoadAd({});
  Seconds(0.2f);
  EXPECT_EQ("loaded ", journal.Take());
  EXPECT_TRUE(ad.IsLoaded());
  ad.Show();
  // Show returns before its event is heard; Frames waits for the callback thread after the frame,
  // so the journal can be read without a race.
  Frames(1);
  EXPECT_EQ("opening ", journal.Take());
  EXPECT_FALSE(ad.IsLoaded()) << "shown once, it must load again";
  Seconds(1.1f);
  Close();
  Frames(1);
  EXPECT_EQ("closed ", journal.Take());
  EXPECT_TRUE(journal.offThread);
}

TEST_F(AdClientsTest, NoAdIsReadyWhileAnotherCoversTheScreen) {
  admob::InterstitialAd first(ads, "a");
  audience::InterstitialAd second(ads, "b");
  first.LoadAd({});
  second.LoadAd();
  Seconds(0.2f);
  ASSERT_TRUE(first.IsLoaded() && second.IsValid());
  // No frame runs between this Show and the checks below, so the screen counts as covered from the
  // call itself. The refused Show must not use up the second ad, which is valid again right after
  // Close without another load.
  first.Show();
  EXPECT_FALSE(second.IsValid());
  EXPECT_FALSE(second.Show());
  Seconds(1.1f);
  Close();
  EXPECT_TRUE(second.IsValid()) << "it kept its ad";
}

TEST_F(AdClientsTest, ANetworkRefusesAnInterstitialWithinItsCapOfTheLastOneShown) {
  std::string error;
  // The fixture sets every cap to 0, so this test puts its own in place before anything is shown.
  for (const char* cap : {"AdMob.MinInterval=90", "AudienceNetwork.MinInterval=20"})
    ASSERT_TRUE(ads.settings().Override(cap, error)) << error;
  admob::InterstitialAd admobAd(ads, "a");
  audience::InterstitialAd audienceAd(ads, "b");
  admobAd.LoadAd({});
  audienceAd.LoadAd();
  Seconds(0.2f);
  admobAd.Show();
  Seconds(3.1f);
  Close();
  // Loads a fresh ad so that the cap is the only reason left for IsLoaded to be false. By the
  // check, 3.1 + 0.2 = 3.3 s have passed since the showing, short of both 20 and 90.
  admobAd.LoadAd({});
  Seconds(0.2f);
  EXPECT_FALSE(admobAd.IsLoaded()) << "90 s of AdMob's cap have not passed";
  EXPECT_FALSE(audienceAd.Show()) << "nor 20 s of the Audience Network's, since any interstitial";
  // Brings the time since AdMob's Show to 3.3 + 17.5 = 20.8 s, just over 20. Since its Close only
  // 17.7 s have passed, so the cap has to count from the showing.
  Seconds(17.5f);
  EXPECT_TRUE(audienceAd.Show()) << "it kept its ad for when the cap is over";
  Seconds(3.1f);
  Close();

  // About 24 s after the AdMob interstitial, still inside its 90 s cap, which must not hold back
  // this format.
  admob::RewardBasedVideoAd& video = admob::RewardBasedVideoAd::Instance(ads);
  video.LoadAd({}, "unit");
  Seconds(0.2f);
  EXPECT_TRUE(video.IsLoaded()) << "a rewarded video is never capped";
}

TEST_F(AdClientsTest, HouseAdsDoNotPromoteWhatThePlayerOwns) {
  AdCreative brute = Creative("brute", AdFormat::Interstitial);
  brute.promotes = "Mech_Brute";
  ads.inventory().Add(brute);  // served after "inter", in turn
  // Interstitials are served in turn: the first client takes "inter" and the second takes the
  // brute ad, which is the one the purchase has to invalidate.
  admob::InterstitialAd first(ads, "a");
  admob::InterstitialAd second(ads, "b");
  first.LoadAd({});
  Seconds(0.2f);
  second.LoadAd({});
  Seconds(0.2f);
  ASSERT_TRUE(second.IsLoaded());
  // The key equals the creative's promotes value. Ownership is looked up again when readiness is
  // asked, so an ad that is already loaded stops being ready without a new load.
  stored.SetInt("Mech_Brute", 1);  // bought meanwhile
  EXPECT_FALSE(second.IsLoaded()) << "its Brute ad is no ad for a Brute owner";
  second.LoadAd({});
  Seconds(0.2f);
  EXPECT_TRUE(second.IsLoaded()) << "it made way for another";
  second.Show();
  const Text* headline = nullptr;
  // Looks through all objects because the ad screen is built by the service and the test holds no
  // pointer to it. The text shows which creative was really served.
  for (GameObject* obj : t->objects())
    if (obj->name() == "Headline") headline = obj->GetComponent<Text>();
  ASSERT_NE(headline, nullptr);
  EXPECT_EQ("inter headline", headline->text);
}

struct RewardCase {
  const char* name;
  bool watchToTheEnd;
  const char* events;
};

class RewardedViewTest : public AdClientsTest, public ::testing::WithParamInterface<RewardCase> {};

// Runs the same two endings through AdMob's separate events and then through Unity Ads' single
// result, so both clients must agree on what counts as watched.
TEST_P(RewardedViewTest, TheRewardComesOncePerViewWatchedToTheEnd) {
  admob::RewardBasedVideoAd& video = admob::RewardBasedVideoAd::Instance(ads);
  EXPECT_EQ(&video, &admob::RewardBasedVideoAd::Instance(ads)) << "one object for the whole client";
  video.OnAdRewarded.Add([&](const admob::Reward&) { journal.Add(ads, "rewarded"); });
  video.OnAdClosed.Add([&] { journal.Add(ads, "closed"); });
  video.LoadAd({}, "unit");
  Seconds(0.2f);
  ASSERT_TRUE(video.IsLoaded());
  video.Show();
  if (GetParam().watchToTheEnd) {
    // The creative lasts 2 s, so 2.1 s passes its end. Nobody presses Close on this path, yet
    // "closed" is expected: the screen goes by itself after kCloseAfterVideo, which the wait below
    // covers.
    Seconds(2.1f);
  } else {
    // Exactly the 1 s closeLock and half of the 2 s video, so the button works but no reward is
    // due.
    Seconds(1);
    Close();
  }
  Seconds(AdPresenter::kCloseAfterVideo + 0.1f);
  EXPECT_EQ(GetParam().events, journal.Take());

  unityads::Advertisement& unity = unityads::Advertisement::Of(ads);
  // No load is requested here: initialising starts it, so the video is not ready at once but is
  // after the 0.1 s latency.
  unity.Initialize("game", false);
  EXPECT_FALSE(unity.IsReady("rewardedVideo"));
  Seconds(0.2f);
  ASSERT_TRUE(unity.IsReady("rewardedVideo"));
  // Atomic because the result arrives on the callback thread. Any result other than Finished
  // counts as skipped, so the two expectations also catch a failed show or a second report.
  std::atomic<int> finished{0}, skipped{0};
  unity.Show("rewardedVideo",
             {[&](unityads::ShowResult r) { ++(r == unityads::ShowResult::Finished ? finished : skipped); }});
  if (GetParam().watchToTheEnd) {
    Seconds(2.1f);
  } else {
    Seconds(1);
    Close();
  }
  Seconds(AdPresenter::kCloseAfterVideo + 0.1f);
  EXPECT_EQ(GetParam().watchToTheEnd ? 1 : 0, finished.load());
  EXPECT_EQ(GetParam().watchToTheEnd ? 0 : 1, skipped.load());
  Seconds(0.2f);
  EXPECT_TRUE(unity.IsReady("rewardedVideo")) << "Unity Ads loads the next video by itself";
}

INSTANTIATE_TEST_SUITE_P(Views, RewardedViewTest,
                         ::testing::Values(RewardCase{"WatchedToTheEnd", true, "rewarded closed "},
                                           RewardCase{"ClosedEarly", false, "closed "}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdClientsTest, UnityAdsReportsAFailedShowWhenNothingIsReady) {
  unityads::Advertisement& unity = unityads::Advertisement::Of(ads);
  std::atomic<bool> failed{false};
  // Shown before Initialize on purpose. The failure comes through the same callback as other
  // results, so a frame has to pass before the flag is read.
  unity.Show("rewardedVideo", {[&](unityads::ShowResult r) { failed = r == unityads::ShowResult::Failed; }});
  Frames(1);
  EXPECT_TRUE(failed) << "not initialised";
  unity.Initialize("", false);
  // Five times the 0.1 s latency, so a load that had been started would have been answered by now.
  Seconds(0.5f);
  EXPECT_FALSE(unity.IsReady()) << "an empty game identifier leaves it uninitialised";
}

TEST_F(AdClientsTest, AClientThatHasGoneHearsNothingMore) {
  auto ad = std::make_unique<admob::InterstitialAd>(ads, "unit");
  std::atomic<int> heard{0};
  ad->OnAdLoaded.Add([&] { ++heard; });
  ad->OnAdFailedToLoad.Add([&](const std::string&) { ++heard; });
  ad->LoadAd({});
  // Destroyed while the load is still waiting out its latency. Success and failure both count in
  // heard, so either answer reaching the dead client would show.
  ad.reset();
  Seconds(0.3f);
  EXPECT_EQ(0, heard.load());
}

TEST_F(AdClientsTest, AnAudienceNativeAdPlacesItsMediaOnTheObjectsItIsGiven) {
  AdCreative pictured = Creative("pictured", AdFormat::Native);
  pictured.picture.width = pictured.picture.height = 4;
  pictured.icon.width = pictured.icon.height = 4;
  // Replaces the fixture's inventory; otherwise its "native" creative, added earlier, would be
  // served first and has no picture or icon set here.
  ads.inventory() = AdInventory();
  ads.inventory().Add(pictured);
  GameObject* media = t->CreateObject("Media");
  GameObject* icon = t->CreateObject("Icon");
  GameObject* action = t->CreateObject("Action");
  auto* button = action->AddComponent<Button>();

  audience::NativeAd ad(ads, "placement");
  ad.NativeAdDidLoad.Set([&] { journal.Add(ads, "loaded"); });
  ad.NativeAdDidDownloadMedia.Set([&] { journal.Add(ads, "media"); });
  ad.NativeAdWillLogImpression.Set([&] { journal.Add(ads, "impression"); });
  ad.NativeAdDidClick.Set([&] { journal.Add(ads, "click"); });
  EXPECT_EQ("not loaded", ad.Description());
  ad.LoadAd();
  Seconds(0.2f);
  EXPECT_EQ("loaded media ", journal.Take());
  EXPECT_EQ("pictured advertiser", ad.advertiserName());
  EXPECT_EQ("Sponsored", ad.sponsoredTranslation());
  // The media and icon objects have no RawImage beforehand; registering supplies it and assigns
  // textures named after the creative's id. It also hooks the action's button and leads to the
  // impression.
  ad.RegisterGameObjectsForInteraction(media, action, icon);
  Frames(1);
  EXPECT_EQ("impression ", journal.Take());
  ASSERT_TRUE(media->GetComponent<RawImage>());
  EXPECT_EQ("ad.pictured.picture", media->GetComponent<RawImage>()->texture.asset);
  EXPECT_EQ("ad.pictured.icon", icon->GetComponent<RawImage>()->texture.asset);
  button->Click();
  Frames(1);
  EXPECT_EQ("click ", journal.Take());
  // The button outlives the ad, so disposing has to cut the link between them; the click that
  // follows must reach no handler.
  ad.Dispose();
  EXPECT_EQ("disposed", ad.Description());
  button->Click();
  Frames(1);
  EXPECT_EQ("", journal.Take()) << "a disposed ad takes no clicks";
}

}  // namespace
}  // namespace ih::test
