// The ad buttons and the preloading timer: one request per click whatever the enable history, the
// interstitial button's offline rule, and the timer's period in frames.
#include "AdsWorld.h"
#include "ads/Ad.h"
#include "ads/AdOnStart.h"
#include "ads/FakeAdapters.h"
#include "ads/LoadRewarded.h"
#include "ads/Rewarded_ad.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

using Calls = std::vector<std::string>;

// Interstitials have a plan in slot 0 alone and rewarded videos one in slot 3 alone, so the slot a
// button carries decides whether its click can reach a network.
class AdButtonsTest : public ::testing::Test {
 protected:
  AdButtonsTest() {
    InstallFakes(ads, journal);
    ads.InspectorInterstitialAdsInit({"UNITYADS"}, 0);
    ads.InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
  }
  // Puts the button and the ad component on one object and keeps the button in `button`. Click()
  // presses the one made last, so this has to be called first: the pointer starts as null.
  template <class T>
  T& OnButton(const char* name, int slot) {
    ih::GameObject* obj = world.t->CreateObject(name);
    button = obj->AddComponent<ih::Button>();
    T* ad = obj->AddComponent<T>();
    ad->argu = slot;
    return *ad;
  }
  // Empties the journal before pressing, so the result holds the requests of this press alone.
  Calls Click() {
    journal.calls.clear();
    button->Click();
    return journal.calls;
  }

  AdsWorld world;
  // Initialised from `world`, which therefore has to be declared before it.
  AdsSequence& ads = world.Sequencer();
  AdJournal journal;
  ih::Button* button = nullptr;
};

TEST_F(AdButtonsTest, AnInterstitialButtonKeepsOneHandlerAndClearsOthersWhenDisabled) {
  Ad& ad = OnButton<Ad>("Play", 0);
  int othersCalls = 0;
  // Disabling the component must clear this listener too: after re-enabling, the click leaves
  // othersCalls at 0 and the button has one listener.
  button->onClick.AddListener([&] { ++othersCalls; });  // another component's, added at run time
  ad.SetEnabled(false);
  ad.SetEnabled(true);
  EXPECT_EQ(Calls{"Unity"}, Click());
  EXPECT_EQ(0, othersCalls);
  EXPECT_EQ(1u, button->onClick.ListenerCount());

  ads.NoInternet = true;
  EXPECT_TRUE(Click().empty()) << "offline when the configuration was read";
  ads.NoInternet = false;
  ad.argu = 3;
  EXPECT_TRUE(Click().empty()) << "slot 3 has no interstitial plan";
}

TEST_F(AdButtonsTest, ARewardedButtonMakesOneRequestPerClickOnlineOrNot) {
  Rewarded_ad& ad = OnButton<Rewarded_ad>("WatchVideo", 3);
  ad.SetEnabled(false);
  ad.SetEnabled(true);
  ads.NoInternet = true;
  EXPECT_EQ(Calls{"AdMobRewarded"}, Click());
  ad.SetEnabled(false);
  EXPECT_TRUE(Click().empty());
}

TEST_F(AdButtonsTest, ThePreloadingTimerAsksEveryFiveSecondsOfGameTime) {
  world.t->CreateObject("Preload")->AddComponent<LoadRewarded>();
  std::vector<int> asked;
  // Five seconds are 20 frames of 0.25 s. The request comes on the frame after them, the 21st, and
  // the count then starts again, giving 42 and 63.
  for (int frame = 1; frame <= 64; ++frame) {
    journal.calls.clear();
    world.t.Frames(1, 0.25f);
    if (!journal.calls.empty()) asked.push_back(frame);
  }
  EXPECT_EQ((std::vector<int>{21, 42, 63}), asked);

  world.t->SetTimeScale(0);
  journal.calls.clear();
  world.t.Frames(100, 0.25f);
  EXPECT_TRUE(journal.calls.empty()) << "a paused game stops the countdown";
  world.t->SetTimeScale(1);
  ads.NoInternet = true;
  // Thirty frames are 7.5 s, longer than a full period, so a request would have been due.
  world.t.Frames(30, 0.25f);
  EXPECT_TRUE(journal.calls.empty()) << "offline it never asks";
}

TEST_F(AdButtonsTest, TheLoadingScreenAsksForItsSlotsInterstitialWhenItStarts) {
  ads.InspectorInterstitialAdsInit({"APPLOVININTERSTITIAL"}, 4);
  world.t->CreateObject("LoadingAd")->AddComponent<AdOnStart>();
  world.Frames(1);
  EXPECT_EQ(Calls{"AppLovin"}, journal.calls);
}

}  // namespace
}  // namespace game::test
