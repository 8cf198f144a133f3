// The network adapters over the desktop ad service: their reload rules, the answers to show requests,
// and one completion event per rewarded view watched to the end (none for a skip).
#include <atomic>

#include "AdsWorld.h"
#include "ads/AdAvailable.h"
#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/ApplovinInit.h"
#include "ads/FacebookInit.h"
#include "ads/FacebookReward.h"
#include "ads/StartAppint.h"
#include "ads/UnityInit.h"

namespace game::test {
namespace {

// Atomic because ad callbacks run on the service's own thread while the test thread reads the
// counts.
std::atomic<int> completions{0};
std::atomic<int> closings{0};
void Completed() {
  ++completions;
}
void Closed() {
  ++closings;
}

// The two reward events are static and outlive a test, so the fixture zeroes the counters before
// subscribing and unsubscribes at the end. A handler left behind would count the same view twice
// in the next test.
class AdaptersTest : public ::testing::Test {
 protected:
  AdaptersTest() {
    completions = closings = 0;
    AdsSequence::onRewardedVideoAdCompletedEvent.Subscribe(RewardHandler::Of<&Completed>());
    AdsSequence::onRewardedVideoAdClosedEvent.Subscribe(RewardHandler::Of<&Closed>());
  }
  ~AdaptersTest() override {
    AdsSequence::onRewardedVideoAdCompletedEvent.Unsubscribe(RewardHandler::Of<&Completed>());
    AdsSequence::onRewardedVideoAdClosedEvent.Unsubscribe(RewardHandler::Of<&Closed>());
  }
  // Four frames of 0.05 s, enough for the networks' 0.1 s latency.
  void Loaded() { world.Seconds(0.2f); }
  // Closes the interstitial once its lock is over; what its events hand to the main loop has run after.
  void CloseAd() {
    // The test creatives lock their close control for 1 s; 1.1 s is 22 frames, just past it.
    world.Seconds(1.1f);
    EXPECT_TRUE(world.Click("AdScreen/Close"));
    world.Frames(2);
  }
  // The test video lasts 2 s. Watched to the end, it gets 2.1 s plus the presenter's own closing
  // delay, and no click is needed. Otherwise it is closed by a click a quarter of the way through.
  void WatchVideo(bool toTheEnd) {
    if (toTheEnd) {
      world.Seconds(2.1f + ih::AdPresenter::kCloseAfterVideo);
    } else {
      world.Seconds(0.5f);
      EXPECT_TRUE(world.Click("AdScreen/Close"));
      world.Frames(1);
    }
  }

  AdsWorld world;
};

TEST_F(AdaptersTest, AnAdmobInterstitialClosedByThePlayerIsLoadedAgainAtOnce) {
  AdmobInit admob;
  admob.Initialize("unit");
  EXPECT_FALSE(admob.Show()) << "still loading";
  Loaded();
  EXPECT_TRUE(world.t.log().Contains("HandleInterstitialLoaded event received"));
  ASSERT_TRUE(admob.Show());
  world.Frames(2);
  EXPECT_TRUE(world.t.log().Contains("HandleInterstitialOpened event received"));
  CloseAd();
  EXPECT_TRUE(world.t.log().Contains("HandleInterstitialClosed event received"));
  // No request is made between closing and this wait, so the ad found next can only come from a
  // load that the closing started.
  Loaded();
  EXPECT_TRUE(admob.Show()) << "the next request finds an ad without failing first";
}

TEST_F(AdaptersTest, AFailedAdmobLoadIsLoggedWithTheNetworksMessage) {
  // Set before Initialize, because the load that has to fail starts there.
  world.Override("AdMob.Fail=interstitial");
  AdmobInit admob;
  admob.Initialize("unit");
  Loaded();
  EXPECT_TRUE(world.t.log().Contains(
      "HandleInterstitialFailedToLoad event received with message: AdMob interstitial: no fill"));
  EXPECT_FALSE(admob.Show());
}

// Both calls come before the first load ends. Handlers added twice would raise the completion and
// closing counts to 2 and log more than two loads.
TEST_F(AdaptersTest, ApplyingTheConfigurationTwiceLeavesOneSetOfAdmobRewardedHandlers) {
  AdmobrewardedInit rewarded;
  rewarded.Initialize("first");
  rewarded.Initialize("second");
  EXPECT_EQ("second", rewarded.adID);
  Loaded();
  ASSERT_TRUE(rewarded.Show());
  WatchVideo(true);
  EXPECT_EQ(1, completions.load());
  EXPECT_EQ(1, closings.load());
  EXPECT_EQ(2, world.t.log().Count("HandlerewardedLoaded event received"))
      << "one handler heard the first load and, once the video opened, the next";
}

TEST_F(AdaptersTest, AnAdmobRewardedVideoClosedEarlyRaisesNoCompletion) {
  AdmobrewardedInit rewarded;
  rewarded.Initialize("unit");
  // Asking while the load is still under way must leave the ready flag false; asking again after
  // the load must leave it true.
  rewarded.Loadreward();
  EXPECT_FALSE(adAvailable::AdmobRewardLoaded);
  Loaded();
  rewarded.Loadreward();
  EXPECT_TRUE(adAvailable::AdmobRewardLoaded);
  ASSERT_TRUE(rewarded.Show());
  WatchVideo(false);
  EXPECT_EQ(0, completions.load());
  EXPECT_EQ(1, closings.load());
}

TEST_F(AdaptersTest, UnityAdsRaisesTheCompletionOnlyForAFinishedView) {
  UnityInit unity;
  unity.Initialize("game");
  EXPECT_FALSE(unity.ShowRewardedAd("rewardedVideo"));
  Loaded();
  unity.Loadreward();
  EXPECT_TRUE(adAvailable::UnityRewardLoaded);
  ASSERT_TRUE(unity.ShowRewardedAd("rewardedVideo"));
  WatchVideo(false);
  EXPECT_EQ(0, completions.load());
  // Neither Initialize nor Loadreward is called after the skipped view, so the placement has to
  // fill itself again for the second one. The final counts are two closings but one completion.
  Loaded();
  ASSERT_TRUE(unity.ShowRewardedAd("rewardedVideo"));
  WatchVideo(true);
  EXPECT_EQ(1, completions.load());
  EXPECT_EQ(2, closings.load());
  EXPECT_TRUE(unity.Show()) << "interstitials come from the default placement";
}

TEST_F(AdaptersTest, AnAudienceInterstitialCountsAsLoadedOnceButOnlyReportsWhatItShows) {
  FacebookInit fb;
  fb.Initialize("placement");
  EXPECT_FALSE(fb.ShowInterstitial());
  Loaded();
  ASSERT_TRUE(fb.isLoaded);
  // Raised after the first ad has loaded, so it affects just the replacement requested at the
  // impression. Closing the ad takes about 1.3 s in all, so the 3 s load is still running when the
  // next request is made.
  world.Override("AudienceNetwork.Latency=3");  // the replacement takes its time
  ASSERT_TRUE(fb.ShowInterstitial());
  world.Frames(2);
  EXPECT_TRUE(world.t.log().Contains("show")) << "the impression replaced the ad object";
  CloseAd();
  // The flag stays true while the replacement loads, so it cannot tell whether a request will show
  // something; the result of ShowInterstitial() can.
  EXPECT_TRUE(fb.isLoaded);
  EXPECT_FALSE(fb.ShowInterstitial()) << "the replacement is still loading: nothing was shown";
  world.Seconds(3);
  EXPECT_TRUE(fb.ShowInterstitial());
}

// The handlers that matter belong to the object whose video is playing. If they were dropped when
// the impression made its successor, the view would end with neither a completion nor a closing.
TEST_F(AdaptersTest, AnAudienceRewardedVideoKeepsItsCompletionAfterItsObjectIsReplaced) {
  FacebookReward fb;
  fb.Initialize("placement");
  fb.Loadreward();
  EXPECT_FALSE(adAvailable::FbRewardLoaded);
  Loaded();
  fb.Loadreward();
  EXPECT_TRUE(adAvailable::FbRewardLoaded);
  ASSERT_TRUE(fb.ShowReward());
  world.Frames(2);  // the impression made a new object while the video plays
  WatchVideo(true);
  EXPECT_EQ(1, completions.load());
  EXPECT_EQ(1, closings.load());
}

TEST_F(AdaptersTest, AStartAppRequestCountsAsShownEvenWhenItsAdFailsToLoadLater) {
  StartAppint startapp;
  EXPECT_FALSE(startapp.AddShowFullscreenButton()) << "no application identifier yet";
  startapp.Initialize("app");
  world.Override("StartApp.Fail=interstitial");
  // The result says that the request was accepted, not that an ad appeared: the load starts with
  // the request and its failure reaches the log later. The override therefore has to come first.
  EXPECT_TRUE(startapp.AddShowFullscreenButton());
  Loaded();
  EXPECT_TRUE(world.t.log().Contains("Error StartApp interstitial: no fill"));
  world.Override("StartApp.Fail=");
  EXPECT_TRUE(startapp.AddShowFullscreenButton());
  // No second call is made here: the ad opens by itself when its load ends.
  Loaded();
  EXPECT_TRUE(world.t.log().Contains("Ad loaded"));
  EXPECT_TRUE(world.service.presenter().busy()) << "shown as soon as it loaded";
  world.Frames(2);
  EXPECT_TRUE(world.t.log().Contains("Ad shown"));
  CloseAd();
  EXPECT_TRUE(world.t.log().Contains("Ad closed"));
}

TEST_F(AdaptersTest, AppLovinPreloadsOnlyAtInitialisation) {
  ApplovinInit applovin;
  applovin.Initialize("key");
  Loaded();
  ASSERT_TRUE(applovin.ShowInterstitial());
  CloseAd();
  // Ten times the network's latency, so a preload started by showing or closing the ad would have
  // finished by now.
  world.Seconds(1);
  EXPECT_FALSE(applovin.ShowInterstitial()) << "nothing preloads a second one";
  applovin.Initialize("key");
  Loaded();
  EXPECT_TRUE(applovin.ShowInterstitial());
}

}  // namespace
}  // namespace game::test
