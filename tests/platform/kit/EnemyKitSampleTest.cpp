/*
 * Loads the sample scene, feeds it a recorded input script and checks that the run ends by itself
 * with the near fighter dead and the player alive.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"

namespace ih::test {
namespace {

class EnemyKitSampleTest : public EnemyFixture {};

// The sample's play-through script, as `ironhowl --headless --scene KitSample --input ...` runs it.
TEST_F(EnemyKitSampleTest, ScriptedRunStrikesTheNearestFighterDown) {
  ASSERT_TRUE(t->LoadSceneNow("KitSample")) << t.log().lines.back();
  ASSERT_TRUE(input->LoadScript(DataDir("kit") / "KitSample.input"));
  GameObject* player = t->FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EnemyAI* nearest = t->Find("Fighter Near")->GetComponent<EnemyAI>();

  // 1200 frames are 20 simulated seconds; a run that uses them up without asking to quit fails the
  // next check.
  for (int frame = 0; frame < 1200 && !t->quitRequested(); ++frame) t->Frame(1.0f / 60.0f);
  EXPECT_TRUE(t->quitRequested());
  EXPECT_EQ(t->failedSteps(), 0);
  EXPECT_EQ(t->exitCode(), 0);
  EXPECT_TRUE(nearest->isDead());
  EXPECT_FALSE(player->GetComponent<ThirdPersonController>()->isDead());
}

}  // namespace
}  // namespace ih::test
