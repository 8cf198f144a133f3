// The level's ad moments on a small scene, over the real adapters and the desktop service: the won and
// failed panels' buttons show their slots' interstitials, the revive control plays a rewarded video, and
// each button's own scene binding still runs beside its ad request.
#include "AdsWorld.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

class LevelAdsTest : public ::testing::Test {
 protected:
  LevelAdsTest() {
    EXPECT_TRUE(world.t->LoadSceneNow("LevelPanels")) << world.t.log().lines.back();
    world.Frames(1);
    AdsSequence& ads = *AdsSequence::instance;
    ads.InspectorInterstitialAdsInit({"UNITYADS"}, 1);
    ads.InspectorInterstitialAdsInit({"APPLOVININTERSTITIAL"}, 2);
    ads.InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
    std::vector<std::string> ids(15);
    for (int i = 0; i < 13; ++i) ids[i] = "id" + std::to_string(i);
    ads.AdsIdsInit(ids);
    world.Seconds(0.3f);
  }
  bool Interactable(const char* name) {
    return world.t->Find(name)->GetComponent<ih::Button>()->interactable;
  }
  void CloseTheAd() {
    world.Seconds(1.1f);
    EXPECT_TRUE(world.Click("AdScreen/Close"));
    world.Frames(2);
  }

  AdsWorld world;
};

TEST_F(LevelAdsTest, TheWonAndFailedPanelsShowTheirSlotsInterstitials) {
  ASSERT_TRUE(world.Click("NextButton"));
  EXPECT_TRUE(world.service.presenter().busy());
  EXPECT_FALSE(Interactable("NextButton")) << "the button's own binding ran too";
  CloseTheAd();
  ASSERT_TRUE(world.Click("RestartButton"));
  EXPECT_TRUE(world.service.presenter().busy()) << "slot 2 is served by AppLovin";
  CloseTheAd();
  EXPECT_FALSE(world.service.presenter().busy());
}

TEST_F(LevelAdsTest, TheReviveControlPlaysARewardedVideo) {
  ASSERT_TRUE(world.Click("WatchVideoToRevive"));
  world.Frames(1);
  ASSERT_TRUE(world.t->Find("AdScreen"));
  EXPECT_TRUE(world.t->Find("Countdown")) << "a rewarded video, with its countdown";
  EXPECT_FALSE(Interactable("WatchVideoToRevive"));
}

}  // namespace
}  // namespace game::test
