// The player character's parts, each on its own: the blow clock shared with the fighters, the vitals'
// running rules, the strike sequence as its listener hears it, and the locomotion's speeds and ground.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "KitFixture.h"
#include "platform/kit/BlowTimer.h"
#include "platform/kit/CharacterLocomotion.h"
#include "platform/kit/CharacterStrikes.h"
#include "platform/kit/CharacterVitals.h"

namespace ih::test {
namespace {

TEST(BlowTimerTest, AFrameCountsAsInTheWindowWhenItOverlapsItHoweverLongItIs) {
  struct Case {
    const char* what;
    Vec2 window;
    float frame;  // seconds, for a blow of 1 s
    int framesInWindow;
  };
  // The windows are fractions of a blow. With frames of 0.125 the window 0.375 to 0.625 meets four
  // spans: two lie inside it, and 0.25-0.375 and 0.625-0.75 touch its edges. Eighths are exact in
  // binary, so rounding cannot decide those edge cases. In the last row the second frame spans 0.3
  // to 0.6 and so contains 0.5.
  const Case cases[] = {
      {"eighth-second frames: 0.375-0.5 and 0.5-0.625", {0.4f, 0.6f}, 0.125f, 2},
      {"frames that touch an edge count", {0.375f, 0.625f}, 0.125f, 4},
      {"one frame over the whole blow", {0.4f, 0.6f}, 1.5f, 1},
      {"a window of no length inside one frame", {0.5f, 0.5f}, 0.3f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlowTimer timer;
    timer.Start();
    int inWindow = 0, frames = 0;
    while (!timer.finished() && frames < 100) {
      timer.Advance(c.frame, 1);
      // Asked after Advance, since the answer is about the span that this frame has just covered.
      // Testing only the time at the end of the frame would miss a window that lies wholly inside
      // a long frame.
      inWindow += timer.ReachedInto(c.window);
      ++frames;
    }
    EXPECT_EQ(inWindow, c.framesInWindow);
    EXPECT_TRUE(timer.running()) << "finishing is the owner's to act on";
  }
}

// Stamina of 10 drains at 10 a second, so each 0.1 s frame costs 1 and the tenth empties it.
// Update returns true on that frame, which ends the loop uncounted, so framesRun is about 9; the
// tolerance of 1 absorbs float rounding.
TEST(CharacterVitalsTest, RunningThatEmptiesStaminaStopsUntilTheResumeShareIsBack) {
  for (float share : {0.2f, 0.0f}) {
    SCOPED_TRACE(share);
    Vitals record;
    record.maxStamina = 10;
    record.runStaminaPerSecond = 10;
    record.staminaRegenPerSecond = 10;
    record.staminaRegenDelay = 0;
    record.runResumeShare = share;
    // The vitals work on the caller's record rather than on a copy, which is why the test can read
    // the stamina straight from `record`.
    CharacterVitals vitals(record);
    vitals.Fill();
    int framesRun = 0;
    while (!vitals.Update(0.1f, true) && framesRun < 100) ++framesRun;
    EXPECT_NEAR(framesRun, 9, 1) << "a second of running";
    EXPECT_FLOAT_EQ(record.currentStamina, 0);
    // Even with no share to wait for, the frame that empties it ends the run.
    EXPECT_FALSE(vitals.mayRun());
    vitals.Update(0.1f, false);
    // One frame regains 1 of 10. That is short of a share of 0.2, which needs 2, but enough for a
    // share of 0. Three more frames bring it to 4, past both.
    EXPECT_EQ(vitals.mayRun(), share == 0) << "one frame of regain";
    for (int i = 0; i < 3; ++i) vitals.Update(0.1f, false);
    EXPECT_TRUE(vitals.mayRun());
  }
}

TEST(CharacterVitalsTest, DamageLowersHealthOnlyWhileAliveAndReviveRefills) {
  Vitals record;
  CharacterVitals vitals(record);
  vitals.Fill();
  EXPECT_FALSE(vitals.Revive()) << "a living character is not revived";
  // Infinite damage is refused and reported as false, leaving health as it was. The 150 that
  // follows is accepted and stops at 0 instead of going to -50.
  EXPECT_FALSE(vitals.TakeDamage(std::numeric_limits<float>::infinity()));
  ASSERT_TRUE(vitals.TakeDamage(150));
  EXPECT_FLOAT_EQ(record.currentHealth, 0) << "health stops at 0";
  ASSERT_TRUE(vitals.outOfHealth());
  vitals.Stagger();
  // Being out of health and being dead are separate states: the test calls Die itself after
  // outOfHealth reports true. From then on damage is refused and only Revive brings the character
  // back.
  vitals.Die();
  EXPECT_FALSE(vitals.staggered()) << "a fall ends the stagger";
  EXPECT_FALSE(vitals.canAct());
  EXPECT_FALSE(vitals.TakeDamage(10));
  vitals.Spend(40);
  EXPECT_TRUE(vitals.Revive());
  EXPECT_FLOAT_EQ(record.currentHealth, 100);
  EXPECT_FLOAT_EQ(record.currentStamina, 100);
  EXPECT_TRUE(vitals.canAct());
}

// Hears the sequence; the blows hurt nothing, as nothing stands in front.
class StrikeLog final : public CharacterStrikes::Listener {
 public:
  // Keeps the kind and combo step of each blow in the order they begin, so a test can compare the
  // whole chain at once.
  void OnBlowBegun(StrikeKind kind, int comboStep) override { begun.emplace_back(kind, comboStep); }
  void OnBlowLanded(StrikeKind, int) override { ++landed; }
  std::vector<std::pair<StrikeKind, int>> begun;
  int landed = 0;
};

class CharacterStrikesTest : public KitFixture {
 protected:
  // Frames of 1/60 s until `seconds` have passed.
  void Run(float seconds) {
    // Steps in whole frames until the time is reached, so it can overshoot by up to one frame:
    // 0.32 s takes 20 frames, about 0.333 s.
    for (float passed = 0; passed < seconds; passed += kFrame) strikes.Update(kFrame, *self);
  }
  static constexpr float kFrame = 1.0f / 60;
  StrikeTuning tuning;  // light 0.5 s, hit window 0.35..0.6 of it; combo window 0.35 s
  StrikeLog log;
  // Built from tuning and log, so both must be declared above it. The sequence reports to this log
  // for as long as it lives.
  CharacterStrikes strikes{tuning, log};
  GameObject* self = Object("Striker");
};

TEST_F(CharacterStrikesTest, PressesDuringABlowQueueTheChainUpToTheFinisher) {
  using Begun = std::vector<std::pair<StrikeKind, int>>;
  strikes.Light();
  strikes.Light();
  strikes.Light();  // one queued press is enough
  // The hit window ends at 0.6 of 0.5 s, which is 0.3 s. Running 0.32 s takes the first blow just
  // past that point, where the queued press starts the second.
  Run(0.32f);
  EXPECT_EQ(log.begun, (Begun{{StrikeKind::Light, 1}, {StrikeKind::Light, 2}}))
      << "the second blow follows at the end of the first one's hit window";
  strikes.Light();
  Run(0.32f);
  ASSERT_EQ(strikes.comboStep(), 3);
  strikes.Light();  // nothing follows the finisher
  Run(0.6f);
  EXPECT_FALSE(strikes.active());
  // The finisher closed the chain, so this press starts again at step 1 instead of going on to a
  // fourth step.
  strikes.Light();
  EXPECT_EQ(log.begun.back(), std::make_pair(StrikeKind::Light, 1)) << "a new chain";
  EXPECT_EQ(log.landed, 0);
}

TEST_F(CharacterStrikesTest, AHeavyBlowCutsALightOnesRecoveryButNotItsSwing) {
  strikes.Light();
  // 0.2 s is 0.4 of the light blow, inside its hit window of 0.35 to 0.6. The further 0.15 s
  // brings it to about 0.7, in the recovery, where a heavy blow may cut in.
  Run(0.2f);
  strikes.Heavy();
  EXPECT_EQ(strikes.kind(), StrikeKind::Light) << "still swinging";
  Run(0.15f);  // past 0.6 of the blow
  strikes.Heavy();
  EXPECT_EQ(strikes.kind(), StrikeKind::Heavy);
  strikes.Light();
  strikes.Heavy();
  EXPECT_EQ(log.begun.size(), 2u) << "nothing cuts into a heavy blow";

  // A light blow ended early (a hit) still lets the next press continue the chain.
  Run(1);
  strikes.Light();
  Run(0.1f);
  strikes.Cancel();
  // 0.2 s is within the combo window of 0.35 s, so the press after it continues at step 2. Cancel
  // ends the blow without forgetting the chain.
  Run(0.2f);
  strikes.Light();
  EXPECT_EQ(strikes.comboStep(), 2);
}

// A capsule body moved by the locomotion alone.
class Walker final : public Component {
 public:
  // The body and capsule are looked up in Start, by which time NewWalker has added both to the
  // object.
  void Start() override {
    motion.Bind(gameObject(), gameObject().GetComponent<Rigidbody>(),
                gameObject().GetComponent<CapsuleCollider>());
  }
  // The rules are passed afresh on each fixed step, so a test can change them between frames and
  // see the effect on the next step.
  void FixedUpdate() override { motion.Step(Time().deltaTime, rules); }

  LocomotionTuning tuning;
  // Built from tuning, so tuning has to be declared before it.
  CharacterLocomotion motion{tuning};
  CharacterLocomotion::Rules rules;
};

class CharacterLocomotionTest : public KitFixture {
 protected:
  CharacterLocomotionTest() { TypeRegistry::Global().Register<Walker>("LocomotionTestWalker"); }

  // The capsule is 2 high and centred 1 above the object's origin, so its lowest point is the
  // origin and `at` is where the feet go.
  Walker* NewWalker(Vec3 at) {
    GameObject* obj = Object("Walker", at);
    auto* capsule = obj->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    capsule->SetHeight(2);
    capsule->SetRadius(0.45f);
    obj->AddComponent<Rigidbody>();
    return obj->AddComponent<Walker>();
  }
};

TEST_F(CharacterLocomotionTest, GroundSpeedFollowsTheGaitThePosturesAndTheRules) {
  Floor();
  struct Case {
    const char* what;
    bool run, crouch, strafe;
    CharacterLocomotion::Rules rules;
    float speed, gait;
  };
  const LocomotionTuning tuning;  // walk 3.6, run 7.5, crouch 1.8, strafe 3, striking 0.15 of walking
  // The gait is speed measured against walking: crouching is 1.8 / 3.6 = 0.5 and striking 0.15,
  // with running given as 2. Several rows ask to run as well, which shows that crouching,
  // strafing, striking or a lack of stamina overrides the wish.
  const Case cases[] = {
      {"walks", false, false, false, {}, tuning.walkSpeed, 1},
      {"runs", true, false, false, {}, tuning.runSpeed, 2},
      {"no stamina: walks", true, false, false, {.mayRun = false}, tuning.walkSpeed, 1},
      {"crouched", true, true, false, {}, tuning.crouchSpeed, 0.5f},
      {"strafing", true, false, true, {}, tuning.strafeSpeed, tuning.strafeSpeed / tuning.walkSpeed},
      {"striking", true, false, false, {.striking = true}, tuning.walkSpeed * tuning.strikeMoveShare, 0.15f},
      {"held by a hit", true, false, false, {.acting = false}, 0, 0},
  };
  float x = -20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each walker starts 5 further along x, from -15 to 15, and they all walk along z, so their
    // paths never cross.
    Walker* walker = NewWalker({x += 5, 0, -10});
    // Lets the walker settle on the floor before its rules, posture and wish are set, since the
    // speeds in the table are ground speeds.
    Seconds(0.2f);
    ASSERT_TRUE(walker->motion.grounded());
    walker->rules = c.rules;
    walker->motion.SetCrouch(c.crouch);
    walker->motion.SetStrafe(c.strafe);
    walker->motion.SetWish({0, 0, 2}, c.run);  // longer than 1: full speed, no more
    Seconds(1);
    EXPECT_NEAR(walker->motion.groundSpeed(), c.speed, 0.05f);
    EXPECT_NEAR(walker->motion.gait(), c.gait, 0.02f);
    walker->gameObject().SetActive(false);
  }
}

TEST_F(CharacterLocomotionTest, GroundIsWhatLiesBelowFlatEnoughToStandOn) {
  // Slopes of 30 and 65 degrees lie on either side of the steepest one that counts as ground. On
  // the steep slab the walker has something beneath it and is still not grounded.
  for (const auto& [tilt, ground] : {std::pair{0.0f, true}, {30.0f, true}, {65.0f, false}}) {
    SCOPED_TRACE(tilt);
    GameObject* under = Object("Under", {0, -0.5f, 0});
    under->transform().SetRotation(EulerDegrees(tilt, 0, 0));
    under->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    Walker* walker = NewWalker({0, 0.3f, 0});
    Seconds(0.15f);
    EXPECT_EQ(walker->motion.grounded(), ground);
    // Crouching is asked for in each case but takes effect only on ground, so on the 65 degree
    // slab the request leaves the walker upright.
    walker->motion.SetCrouch(true);
    EXPECT_EQ(walker->motion.crouching(), ground) << "no crouching in the air";
    // The walker and slab are switched off so that the next tilt, built at the same place, does
    // not collide with them.
    walker->gameObject().SetActive(false);
    under->SetActive(false);
  }
}

}  // namespace
}  // namespace ih::test
