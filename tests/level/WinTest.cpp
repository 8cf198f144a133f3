// The objective check, the win sequence and its reward.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "LevelFixture.h"
#include "level/RampageHit.h"
#include "platform/audio/AudioSource.h"
#include "platform/kit/MeleeInput.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using namespace ih;

// Follows a win from the check of kills and score, through the delay before the panel, to the
// reward in the stored balance. The check runs once per frame and sets lUp when both targets are
// met; the panel, music and payment come 3 s of game time later. Since that delay is game time, a
// pause stretches it. Times are exact sums of 0.125 s frames, so the tests can look at the last
// frame before an event and at the event itself.
TEST_F(LevelTest, LevelWithNoTargetsIsWonOnTheFirstCheckAndItsPanelOpensThreeSecondsLater) {
  MyGameManager& m = LoadLevel(2, 0, false);
  MeleeInput* input = Named("Mech0").AddComponent<MeleeInput>();
  m.MainControls->SetActive(true);
  t.Frames(1, kStep);  // game time 0.125: the first check

  EXPECT_TRUE(m.lUp);
  EXPECT_FALSE(input->useHorizontalInput);
  EXPECT_FALSE(input->useVerticalInput);
  EXPECT_FALSE(m.MainControls->activeSelf());
  EXPECT_FALSE(Named("Main Camera").GetComponent("CameraRayCaster")->enabled());

  // The win came at 0.125 s and its panel is due at 3.125 s. This stops at 3.0 s, one frame short.
  Seconds(2.875f);
  EXPECT_EQ("000000001", Board()) << "still the mission panel at 3.0 s";
  EXPECT_FALSE(m.AdmobNativepnl->activeSelf());
  Seconds(kStep);
  EXPECT_EQ("100000000", Board());
  EXPECT_TRUE(m.AdmobNativepnl->activeSelf());
  EXPECT_EQ(100, settings.GetInt("TotalScore"));
  EXPECT_EQ("100", m.finalScoreText->text);

  const AudioSource* music = Named("Music").GetComponent<AudioSource>();
  EXPECT_EQ("win", music->clip.asset);
  EXPECT_FALSE(music->loop);
  ASSERT_FALSE(played().empty());
  EXPECT_EQ("win", played().back().clip);
  EXPECT_EQ(PlayKind::Source, played().back().kind);
}

TEST_F(LevelTest, KillsAloneDoNotWinUntilRampageHitsReachTheScoreAndTheWinHappensOnce) {
  MyGameManager& m = LoadLevel(1);  // 2 kills, score 10
  // Both calls add to one counter: 3 + 1 = 4, already above the 2 kills needed, so just the score
  // holds the win back.
  m.KillIncrement(3);
  m.EnemyKilledIncremental(1);
  EXPECT_EQ(4, m.enemyKilled);
  EXPECT_EQ("4", m.KilledEnemiesTxt->text);

  auto* hitter = t->CreateObject("Hitter")->AddComponent<RampageHit>();
  GameObject* first = t->CreateObject("Crate");
  hitter->RequestExplosion(*first);
  Seconds(1.25f);
  // One hit scores 5 to 9, which stays below the target of 10; a second hit of at least 5 must
  // reach it.
  EXPECT_GE(m.levelScore, 5);
  EXPECT_LE(m.levelScore, 9);
  EXPECT_FALSE(m.lUp);

  hitter->RequestExplosion(*t->CreateObject("Crate"));
  Seconds(1.0f);
  EXPECT_FALSE(m.lUp) << "the score rose after this frame's check";
  Seconds(kStep);
  EXPECT_TRUE(m.lUp);
  EXPECT_EQ(std::to_string(m.levelScore), m.levelScoreTxt->text);

  m.KillIncrement(1);  // counted after the win too
  EXPECT_EQ("5", m.KilledEnemiesTxt->text);
  Seconds(3.0f);
  const int paid = settings.GetInt("TotalScore");
  // The kill counted after the win is paid as well, because the reward is worked out when the
  // delay ends: 100 + 5 kills x 5 to 9 gives 125 to 145.
  EXPECT_GE(paid, 100 + 5 * 5);
  EXPECT_LE(paid, 100 + 5 * 9);
  Seconds(10.0f);
  EXPECT_EQ(paid, settings.GetInt("TotalScore")) << "a second win was paid";
}

TEST_F(LevelTest, RewardIsAHundredPlusEveryKillTimesOneDrawFromFiveToNine) {
  MyGameManager& m = LoadLevel();
  std::set<int> perKill;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    t->random().Seed(seed);
    m.totalScore = 1000;
    m.enemyKilled = 0;
    m.PostLevelUp();
    ASSERT_EQ(1100, settings.GetInt("TotalScore"));
    m.enemyKilled = 10;
    m.PostLevelUp();
    // The second call continues from the 1100 of the first. A draw of 7 adds 100 + 10 x 7 = 170,
    // and (170 - 100) / 10 gives the 7 back.
    const int added = settings.GetInt("TotalScore") - 1100;
    // Separate draws per kill would add up to sums such as 68, which are rarely multiples of ten.
    ASSERT_EQ(0, added % 10) << "one draw for all kills";
    perKill.insert((added - 100) / 10);
  }
  // Equality checks both sides: each value from 5 to 9 turned up within 200 seeds, and nothing
  // outside that range did.
  EXPECT_EQ((std::set<int>{5, 6, 7, 8, 9}), perKill);
  EXPECT_EQ(std::to_string(m.totalScore), m.finalScoreText->text);

  m.totalScore = INT_MAX - 50;  // a damaged balance must not wrap to a negative one
  m.PostLevelUp();
  EXPECT_EQ(INT_MAX, settings.GetInt("TotalScore"));
}

TEST_F(LevelTest, PauseDuringTheWinDelayDelaysTheLevelUpPanelByThePause) {
  MyGameManager& m = LoadLevel();  // game time 0.125
  m.LevelUp();
  Seconds(1.0f);
  m.LevelPause();
  EXPECT_EQ("001000000", Board());
  EXPECT_TRUE(m.AdmobNativepnl->activeSelf());
  Seconds(5.0f);
  m.Resume();
  EXPECT_EQ("000001110", Board());
  EXPECT_FALSE(m.AdmobNativepnl->activeSelf());
  // Of the 3 s, 1 s passed before the pause and the 5 s of pause do not count. After 1.875 s more,
  // one frame of 0.125 s is still to come.
  Seconds(1.875f);
  EXPECT_EQ("000001110", Board()) << "3 s of game time are not over";
  Seconds(kStep);
  EXPECT_EQ("100000000", Board());
}

}  // namespace
}  // namespace game::test
