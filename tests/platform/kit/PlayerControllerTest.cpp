// The character's body of rules: stamina spent and regained, damage and the one death report, strikes
// that hurt what stands in front once per blow and chain, and the rampage hook.
#include <cmath>
#include <limits>

#include "EnemyFixture.h"
#include "platform/physics/BoxCollider.h"

namespace ih::test {
namespace {

// These tests call a ThirdPersonController directly, step simulated time with Seconds and then
// read back its stamina, health, speed and posture. The fixture puts one character on a floor,
// switches off its MeleeInput so that input cannot compete with the calls, and lets it settle.
// Each test therefore starts from a standing character at rest. Many expected values are computed
// from the controller's own tuning fields, so retuning the character moves them along. The last
// test builds a second, badly tuned character to check what happens when it wakes.
class PlayerControllerTest : public EnemyFixture {
 protected:
  PlayerControllerTest() {
    Floor();
    player = Character();
    controller = player->GetComponent<ThirdPersonController>();
    // Only the calls a test makes drive the character.
    player->GetComponent<MeleeInput>()->SetEnabled(false);
    Seconds(0.3f);  // settled on the floor
  }

  GameObject* player = nullptr;
  ThirdPersonController* controller = nullptr;
};

TEST_F(PlayerControllerTest, StrikesAndJumpsSpendStaminaThatComesBackAfterTheDelay) {
  struct Case {
    const char* what;
    void (*act)(ThirdPersonController&);
    // A pointer to member, read through the live controller when the check runs, so the table
    // repeats no cost figures.
    float ThirdPersonController::*cost;
  };
  const Case cases[] = {
      {"light strike", [](ThirdPersonController& c) { c.LightStrike(); },
       &ThirdPersonController::lightStaminaCost},
      {"heavy strike", [](ThirdPersonController& c) { c.HeavyStrike(); },
       &ThirdPersonController::heavyStaminaCost},
      {"jump", [](ThirdPersonController& c) { c.Jump(); }, &ThirdPersonController::jumpStaminaCost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Also lets the previous case's blow or jump finish, since each case must start from rest.
    Seconds(3);  // full again, standing
    ASSERT_FLOAT_EQ(controller->currentStamina, controller->maxStamina);
    c.act(*controller);
    // Taken right after the call with no frame in between, so neither regain nor elapsed time can
    // blur the cost.
    const float spent = controller->maxStamina - controller->currentStamina;
    EXPECT_FLOAT_EQ(spent, controller->*c.cost);
    // The two waits straddle the delay: with a delay of 1 s the checks fall at 0.8 s, still
    // nothing regained, and at 1.4 s, some regained.
    Seconds(controller->staminaRegenDelay * 0.8f);
    EXPECT_FLOAT_EQ(controller->currentStamina, controller->maxStamina - spent)
        << "no regain during the delay";
    Seconds(controller->staminaRegenDelay * 0.4f + 0.2f);
    EXPECT_GT(controller->currentStamina, controller->maxStamina - spent);
    Seconds(5);
    EXPECT_FLOAT_EQ(controller->currentStamina, controller->maxStamina) << "regain stops at the maximum";
  }
}

TEST_F(PlayerControllerTest, WithoutStaminaThereIsNoHeavyStrikeAndNoRun) {
  // One point short of the cost: the strike is refused outright and takes nothing.
  controller->currentStamina = controller->heavyStaminaCost - 1;
  controller->HeavyStrike();
  EXPECT_FALSE(controller->isStriking());
  EXPECT_FLOAT_EQ(controller->currentStamina, controller->heavyStaminaCost - 1);

  // Having exactly the cost is enough, so the limit is inclusive and leaves 0.
  controller->currentStamina = controller->heavyStaminaCost;
  controller->HeavyStrike();
  EXPECT_TRUE(controller->isStriking());
  EXPECT_FLOAT_EQ(controller->currentStamina, 0);
  // Outlasts the heavy blow, so that isStriking below can only be true because of the light one.
  Seconds(controller->heavyDuration + 0.05f);
  controller->LightStrike();  // a light blow still goes, on nothing
  EXPECT_TRUE(controller->isStriking());
  EXPECT_FLOAT_EQ(controller->currentStamina, 0);

  // Running is asked for, yet walkSpeed is expected. The wait covers the light blow and a little
  // time to pick up speed.
  controller->Move({0, 0, 1}, true);
  Seconds(controller->lightDuration + 0.4f);
  EXPECT_NEAR(controller->groundSpeed(), controller->walkSpeed, 0.1f)
      << "emptied, it walks until stamina is back";
}

TEST_F(PlayerControllerTest, RunningDrainsStaminaUntilItIsGoneThenWalks) {
  // 10 points at 10 per second last one second: after 0.6 s about 4 are left and it still runs,
  // after 1.8 s in all there are none.
  controller->maxStamina = controller->currentStamina = 10;
  controller->runStaminaPerSecond = 10;
  controller->Move({0, 0, 1}, true);
  Seconds(0.6f);
  EXPECT_NEAR(controller->groundSpeed(), controller->runSpeed, 0.2f);
  EXPECT_LT(controller->currentStamina, 10);
  Seconds(1.2f);  // emptied after about a second, and not yet coming back
  EXPECT_FLOAT_EQ(controller->currentStamina, 0);
  EXPECT_NEAR(controller->groundSpeed(), controller->walkSpeed, 0.2f);
}

TEST_F(PlayerControllerTest, DamageLowersHealthAndDeathAtZeroIsReportedOnce) {
  int deaths = 0, hits = 0;
  controller->onDead.AddListener([&] { ++deaths; });
  controller->onHit.AddListener([&] { ++hits; });
  ASSERT_FLOAT_EQ(controller->currentHealth, 100);

  // The blow comes from 2 units ahead on +Z, so the knockback must show as negative z velocity.
  controller->TakeDamage(30, player->transform().position() + Vec3(0, 0, 2));
  EXPECT_FLOAT_EQ(controller->currentHealth, 70);
  EXPECT_TRUE(controller->isStaggered());
  Seconds(0.1f);
  EXPECT_LT(player->GetComponent<Rigidbody>()->velocity().z, -0.5f) << "knocked back away from the blow";

  // NaN and infinity are tried besides 0 and a negative amount. The hit count staying at 1 shows
  // that a rejected amount raises no event either.
  for (float bad :
       {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    controller->TakeDamage(bad, Vec3(0));
  EXPECT_FLOAT_EQ(controller->currentHealth, 70) << "amounts that are not positive and finite are ignored";
  EXPECT_EQ(hits, 1);

  // 100 against the 70 left must stop at 0, not -30. The killing blow still counts as a hit,
  // making 2, while the blow after death raises neither counter.
  controller->TakeDamage(100, Vec3(0));
  EXPECT_FLOAT_EQ(controller->currentHealth, 0);
  EXPECT_TRUE(controller->isDead());
  controller->TakeDamage(10, Vec3(0));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hits, 2);
}

TEST_F(PlayerControllerTest, ADeadCharacterIgnoresWhatItIsAsked) {
  // Crouched first, so that dying has a posture to clear.
  controller->SetCrouch(true);
  controller->TakeDamage(1000, Vec3(0));
  EXPECT_FALSE(controller->isCrouching()) << "a fallen character holds no aiming posture";
  const Vec3 start = player->transform().position();
  // Compared with "at least" below: regain may raise it, but a strike or jump that went through
  // would have lowered it.
  const float stamina = controller->currentStamina;
  controller->Move({1, 0, 0}, true);
  controller->LightStrike();
  controller->Jump();
  controller->SetStrafe(true);
  Seconds(1);
  EXPECT_LT(glm::length(player->transform().position() - start), 0.05f);
  EXPECT_FALSE(controller->isStriking());
  EXPECT_FALSE(controller->isStrafing());
  EXPECT_GE(controller->currentStamina, stamina);
}

TEST_F(PlayerControllerTest, ReviveStandsAFallenCharacterUpWithFullHealth) {
  controller->Revive();  // a living character is left as it is
  EXPECT_FALSE(controller->isDead());
  controller->TakeDamage(1000, Vec3(0));
  Seconds(1);
  ASSERT_TRUE(controller->isDead());
  EXPECT_TRUE(player->SendMessage("Revive"));  // scene buttons call it by name
  EXPECT_FALSE(controller->isDead());
  EXPECT_FLOAT_EQ(controller->currentHealth, 100);
  EXPECT_FLOAT_EQ(controller->currentStamina, controller->maxStamina);
  const Vec3 start = player->transform().position();
  // Walking again shows that the dead state no longer blocks commands, beyond the flag reading
  // false.
  controller->Move({1, 0, 0}, false);
  Seconds(0.5f);
  EXPECT_GT(glm::length(player->transform().position() - start), 0.3f) << "it walks again";
}

TEST_F(PlayerControllerTest, ABlowHurtsTheFighterInFrontOncePerStrikeAndLightBlowsChain) {
  ASSERT_TRUE(nav->Bake());
  // One fighter stands 1.3 ahead, turned to face the player, and one 1.6 behind, to show that a
  // strike picks its target by direction.
  EnemyAI* front = Fighter({0, 0, 1.3f}, EulerDegrees(0, 180, 0));
  EnemyAI* behind = Fighter({0, 0, -1.6f});
  for (EnemyAI* e : {front, behind}) {
    e->attackDamage = 0;  // a struck fighter hits back, harmlessly
    e->sightRange = 0;
    // Plenty of health, so that no blow here kills and every point of damage can be read off.
    e->maxHealth = e->health = 500;
  }
  Seconds(0.1f);

  controller->LightStrike();
  // Waits past the combo window too, so the next press opens a new chain instead of continuing
  // this one.
  Seconds(controller->lightDuration + controller->comboWindow + 0.1f);
  EXPECT_FLOAT_EQ(front->health, 500 - controller->lightDamage) << "one blow, one hit, however many frames";
  EXPECT_FLOAT_EQ(behind->health, 500);

  // Pressed during a blow, the next one follows it: jab, hook, then the stronger finisher.
  const float before = front->health;
  // comboStep counts from 1 during a chain, so step 1 marks entry 0 and the finisher, step 3,
  // marks entry 2.
  bool reached[3] = {false, false, false};
  controller->LightStrike();
  // Pressing on every sixth frame makes a press fall inside each blow. The loop ends once the
  // finisher has been seen, or after 120 frames if it never comes.
  for (int frame = 0; frame < 120 && !reached[2]; ++frame) {
    if (controller->comboStep() > 0) reached[controller->comboStep() - 1] = true;
    if (frame % 6 == 0) controller->LightStrike();
    t.Frames(1);
  }
  ASSERT_TRUE(reached[0] && reached[1] && reached[2]);
  // The loop stops as the finisher begins, so its hit still needs time to land.
  Seconds(controller->lightDuration);
  // Two plain blows and one scaled: with a damage of 10 and a scale of 1.5 that would be 10 + 10 +
  // 15 = 35.
  EXPECT_FLOAT_EQ(before - front->health, controller->lightDamage * (2 + controller->finisherDamageScale));

  controller->LightStrike();
  EXPECT_EQ(controller->comboStep(), 1) << "after the finisher a press starts a new chain";
}

TEST_F(PlayerControllerTest, TouchingARampageObjectCallsTheHookWithThatObject) {
  GameObject* crate = Object("Crate", {0, 0.5f, 1.4f});
  crate->SetTag("rampage");
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<Rigidbody>()->SetMass(5);
  // An untagged object to walk toward second; a call for it would show up as an entry that is not
  // the crate.
  GameObject* wall = Object("Wall", {3, 0.5f, 0});
  wall->AddComponent<BoxCollider>();

  std::vector<GameObject*> hits;
  controller->rampageHook = [&](const Contact& c) { hits.push_back(c.other); };
  controller->Move({0, 0, 1}, false);
  Seconds(1);
  controller->Move({1, 0, 0}, false);
  Seconds(1.5f);
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(hits.empty());
  for (GameObject* hit : hits) EXPECT_EQ(hit, crate) << "only objects tagged rampage reach the hook";
}

TEST_F(PlayerControllerTest, TuningThatWouldBreakTheCharacterIsReplacedAndSaidSo) {
  GameObject* broken = Object("Broken", {5, 0, 0});
  broken->SetActive(false);  // so the fields are set before it wakes, as a scene file sets them
  broken->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
  broken->AddComponent<Rigidbody>();
  auto* c = broken->AddComponent<ThirdPersonController>();
  c->maxHealth = 0;
  // NaN compares false with every number, so a check written as "at most 0" would let it through.
  c->maxStamina = std::numeric_limits<float>::quiet_NaN();
  c->lightDuration = -1;
  // Given the wrong way round, the window is put in order, not reset to a default: 0.8, 0.2
  // becomes 0.2, 0.8.
  c->lightHitWindow = {0.8f, 0.2f};
  // Waking is when the fields are checked, and the current health and stamina must be filled from
  // the replaced maxima.
  broken->SetActive(true);
  EXPECT_TRUE(t.log().Contains("ThirdPersonController on 'Broken': maxHealth must be above 0; using 100"));
  EXPECT_TRUE(t.log().Contains("maxStamina must be above 0; using 100"));
  EXPECT_TRUE(t.log().Contains("lightDuration must be above 0; using 0.5"));
  EXPECT_FLOAT_EQ(c->currentHealth, 100);
  EXPECT_FLOAT_EQ(c->currentStamina, 100);
  EXPECT_EQ(c->lightHitWindow, Vec2(0.2f, 0.8f));
  Seconds(0.3f);
  c->LightStrike();
  // Twice the replacement length of 0.5 s.
  Seconds(1);
  EXPECT_FALSE(c->isStriking()) << "the blow ends with its replaced length";
}

}  // namespace
}  // namespace ih::test
