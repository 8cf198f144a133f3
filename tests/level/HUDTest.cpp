// The health and stamina bars following the active character.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

using namespace ih;

class HUDTest : public LevelTest {
 protected:
  void SetUp() override {
    LoadLevel(1, 3);
    // The character waits for OK, inactive: its values are read all the same.
    body = Named("Mech3").AddComponent<ThirdPersonController>();
    body->maxHealth = 100;
    body->currentHealth = 50;
    body->maxStamina = 80;
    body->currentStamina = 80;
    health = Named("HealthBar").GetComponent<Image>();    // starts empty
    stamina = Named("StaminaBar").GetComponent<Image>();  // starts full
  }

  ThirdPersonController* body = nullptr;
  Image* health = nullptr;
  Image* stamina = nullptr;
};

TEST_F(HUDTest, AtSixtyFramesASecondEachFrameCoversASixthOfTheWay) {
  t.Frames(1, 1.0f / 60);
  EXPECT_NEAR(0.5f / 6, health->fillAmount(), 1e-4f);
  t.Frames(1, 1.0f / 60);
  EXPECT_NEAR(0.5f / 6 + (0.5f - 0.5f / 6) / 6, health->fillAmount(), 1e-4f);
  t.Frames(120, 1.0f / 60);
  EXPECT_NEAR(0.5f, health->fillAmount(), 1e-4f);
  EXPECT_FLOAT_EQ(1.0f, stamina->fillAmount()) << "stamina at its maximum keeps the bar full";
}

TEST_F(HUDTest, LongFramesReachTheTargetAtOnce) {
  body->currentStamina = 20;
  t.Frames(1, 0.25f);  // a factor of 2.5, held to 1
  EXPECT_FLOAT_EQ(0.5f, health->fillAmount());
  EXPECT_FLOAT_EQ(0.25f, stamina->fillAmount());
}

TEST_F(HUDTest, BarsFollowTheCharacterChosenNow) {
  MyGameManager::instance->PlayerId = 0;  // a character without a controller: the bars keep their fill
  t.Frames(3, 0.1f);
  EXPECT_FLOAT_EQ(0.0f, health->fillAmount());
  MyGameManager::instance->PlayerId = 3;
  t.Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(0.5f, health->fillAmount());
}

}  // namespace
}  // namespace game::test
