// The revive offer's video: only a view the offer asked for and that was watched to its end stands the
// fallen character up; a skipped view, or none to show, brings the offer back with the reason.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "ads/AdsSequence.h"
#include "level/ReviveVideo.h"
#include "platform/adnet/AdService.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using namespace ih;

class ReviveVideoTest : public LevelTest {
 protected:
  void SetUp() override {
    t->AddService(std::make_unique<AdService>());
    LoadLevel(1, 0);
    gm().OK();
    body = Named("Mech0").AddComponent<ThirdPersonController>();
    body->maxHealth = 100;
    body->currentHealth = 100;
    body->TakeDamage(1000, Vec3(0));
    ASSERT_TRUE(body->isDead());
    ads = t->CreateObject("Ads")->AddComponent<AdsSequence>();
    notice = t->CreateObject("Notice")->AddComponent<Text>();
    GameObject& holder = *t->CreateObject("ReviveVideo");
    holder.SetActive(false);
    revive = holder.AddComponent<ReviveVideo>();
    revive->notice = notice;
    holder.SetActive(true);
    gm().RevivePanel->SetActive(true);
  }

  // The offer's WATCH VIDEO as the scene binds it: the request, then the manager's click 14.
  void Watch(bool videoShown) {
    ads->runRewarded = videoShown;
    revive->VideoRequested();
    gm().AllButtonClickHandler(14);
  }
  void Raise(RewardedVideoEvent& event) {
    event.Raise();
    t.Frames(1, kStep);  // the events reach the main loop on the next frame
  }

  ThirdPersonController* body = nullptr;
  AdsSequence* ads = nullptr;
  Text* notice = nullptr;
  ReviveVideo* revive = nullptr;
};

TEST_F(ReviveVideoTest, AVideoWatchedToItsEndStandsTheCharacterUp) {
  Watch(true);
  EXPECT_EQ("000001110", Board()) << "the offer closes as the video starts";
  EXPECT_TRUE(body->isDead()) << "not on the click alone";
  Raise(AdsSequence::onRewardedVideoAdCompletedEvent);
  EXPECT_FALSE(body->isDead());
  EXPECT_EQ(100.0f, body->currentHealth);
  Raise(AdsSequence::onRewardedVideoAdClosedEvent);
  EXPECT_EQ("000001110", Board()) << "its closing changes nothing more";
  EXPECT_EQ("", notice->text);
}

TEST_F(ReviveVideoTest, ASkippedVideoOrNoneBringsTheOfferBackWithTheReason) {
  Watch(true);
  Raise(AdsSequence::onRewardedVideoAdClosedEvent);
  EXPECT_TRUE(body->isDead());
  EXPECT_EQ("000100000", Board());
  EXPECT_EQ(ReviveVideo::kSkipped, notice->text);

  Watch(false);
  t.Frames(1, kStep);
  EXPECT_EQ("000100000", Board()) << "the offer again, once the click has closed it";
  EXPECT_EQ(ReviveVideo::kNoVideo, notice->text);
  Raise(AdsSequence::onRewardedVideoAdCompletedEvent);
  EXPECT_TRUE(body->isDead()) << "a video the offer did not get revives nothing";
}

TEST_F(ReviveVideoTest, AVideoOtherwiseAskedForOrHeardWhileDisabledRevivesNothing) {
  Raise(AdsSequence::onRewardedVideoAdCompletedEvent);
  EXPECT_TRUE(body->isDead());
  Watch(true);
  revive->gameObject().SetActive(false);
  revive->gameObject().SetActive(true);
  Raise(AdsSequence::onRewardedVideoAdCompletedEvent);
  EXPECT_TRUE(body->isDead()) << "disabling forgets the request";
  EXPECT_EQ(1u, AdsSequence::onRewardedVideoAdCompletedEvent.HandlerCount()) << "one subscription";
}

}  // namespace
}  // namespace game::test
