// The keyboard mech driver: the input rows and their precedence, movement and turning by the state the
// machine plays, deaths and revival, the leap settings, and the ballistic leap from launch to landing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerTypes.h"
#include "player/RerazuroMechAnimator.h"
#include "support/TestRuntime.h"

namespace game::test {
namespace {

using namespace ih;
using enum RerazuroMechAnimations;

constexpr float kFrame = 1.0f / 60;

class MechDriverTest : public ::testing::Test {
 protected:
  MechDriverTest() {
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterPlayerTypes();
    GameObject* ground = t->CreateObject("Ground");
    ground->transform().SetPosition(Vec3(0, -0.5f, 0));
    ground->transform().SetLocalScale(Vec3(200, 1, 200));
    ground->AddComponent<BoxCollider>();
  }

  // A mech standing on the ground (each one 10 units right of the last): box 2.6 high, its origin in the
  // middle of it.
  RerazuroMechAnimator& MakeMech(const char* machine = "MechDaro") {
    GameObject* obj = t->CreateObject("Mech");
    obj->transform().SetPosition(Vec3(10.0f * mechs_++, 1.3f, 0));
    auto* body = obj->AddComponent<Rigidbody>();
    body->SetMass(90);
    body->SetFreezeRotation(true, true, true);
    obj->AddComponent<BoxCollider>()->SetSize(Vec3(1.1f, 2.6f, 1.6f));
    auto* driver = obj->AddComponent<RerazuroMechAnimator>();
    if (machine) {
      auto* animator = obj->AddComponent<Animator>();
      animator->SetController(machine);
      driver->MechAnimator = animator;
    }
    t.Frames(1);  // settle and take the set-up
    return *driver;
  }

  // Holds `keys` from the next frame for `frames` frames, then runs the frame that releases them.
  void Hold(const std::vector<std::string>& keys, int frames) {
    const int64_t from = input.frame() + 1;
    std::string script;
    for (const std::string& k : keys) script += std::to_string(from) + " down " + k + "\n";
    for (const std::string& k : keys) script += std::to_string(from + frames) + " up " + k + "\n";
    Play(script);
    t.Frames(frames + 1);
  }
  void Play(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, "test.txt", error);
    ASSERT_TRUE(script) << error;
    input.SetScript(std::move(*script));
  }
  // Presses and releases `key` `times` times, one frame each.
  void Tap(const std::string& key, int times) {
    std::string script;
    int64_t frame = input.frame() + 1;
    for (int i = 0; i < times; ++i, frame += 2)
      script +=
          std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 1) + " up " + key + "\n";
    Play(script);
    t.Frames(2 * times + 1);
  }
  static float Yaw(const RerazuroMechAnimator& mech) {
    const Vec3 f = mech.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  int mechs_ = 0;
  ih::test::TestRuntime t{"player"};
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
  PhysicsWorld& physics = t->AddService(std::make_unique<PhysicsWorld>());
};

struct RowCase {
  std::vector<std::string> keys;
  RerazuroMechAnimations wish;
  bool left = false, right = false;
};

TEST_F(MechDriverTest, HeldKeysAskForTheLastRowThatMatches) {
  const RowCase cases[] = {
      {{}, Idle},
      {{"w"}, Walk},
      {{"a", "w"}, Walk, true, false},
      {{"d", "w"}, Walk, false, true},
      {{"w", "lshift"}, RerazuroMechAnimations::Run},
      {{"w", "s"}, WalkBackward},
      {{"a"}, TurnLeft},
      {{"d"}, TurnRight},
      {{"a", "d"}, TurnRight},
      {{"q"}, StrafeLeft},
      {{"e"}, StrafeRight},
      {{"h"}, HitFromFront},
      {{"j"}, HitFromBack},
      {{"backspace"}, DieBackward},
      {{"p"}, DieForward},
      {{"f"}, Attack},
      {{"t"}, RightClawHack},
      {{"y"}, LeftClawSwing},
      {{"u"}, DoubleClawAttack},
      {{"w", "a", "space"}, Leap, true, false},
      {{"space", "g", "w", "f"}, DownwardSwipe},
  };
  RerazuroMechAnimator& mech = MakeMech();
  mech.MechAnimator->SetEnabled(false);  // a machine that stays idle, so nothing but input acts
  for (const RowCase& c : cases) {
    std::string name;
    for (const std::string& k : c.keys) name += k + " ";
    SCOPED_TRACE("keys: " + name);
    mech.RotatingLeft = mech.RotatingRight = false;
    const int64_t frame = input.frame() + 1;
    std::string script;
    for (const std::string& k : c.keys)
      script += std::to_string(frame) + " down " + k + "\n" + std::to_string(frame + 1) + " up " + k + "\n";
    Play(script);
    t.Frames(1);
    EXPECT_EQ(c.wish, mech.DesiredAnimation);
    EXPECT_EQ(c.left, mech.RotatingLeft);
    EXPECT_EQ(c.right, mech.RotatingRight);
    t.Frames(1);  // released: the wish falls back to idle and the turning stops
    // A death stays wished for until the machine falls (this one never does; the next row asks anew).
    const bool death = c.wish == DieBackward || c.wish == DieForward;
    EXPECT_EQ(death ? c.wish : Idle, mech.DesiredAnimation);
    EXPECT_FALSE(mech.RotatingLeft || mech.RotatingRight);
  }
}

TEST_F(MechDriverTest, WalkingWhileTurningTurnsOneDegreeAPhysicsStepUntilTheTurnKeyIsReleased) {
  RerazuroMechAnimator& mech = MakeMech();
  const int64_t start = input.frame() + 1;
  // W and A for a second, then W alone for a second, then nothing.
  Play(std::to_string(start) + " down w\n" + std::to_string(start) + " down a\n" +
       std::to_string(start + 60) + " up a\n" + std::to_string(start + 120) + " up w\n");
  t.Frames(60);
  EXPECT_EQ(Walk, mech.CurrentAnimation);
  EXPECT_TRUE(mech.RotatingLeft);
  EXPECT_NEAR(-50.0f, Yaw(mech), 1.5f);  // 2500 x 0.02^2 = 1 degree a step, 50 steps a second
  const float turned = Yaw(mech);
  const Vec3 before = mech.transform().position();
  t.Frames(60);
  EXPECT_FALSE(mech.RotatingLeft);
  EXPECT_NEAR(turned, Yaw(mech), 1.5f);  // at most the step before the release is read
  const Vec3 walked = mech.transform().position() - before;
  EXPECT_NEAR(4.0f, glm::length(Vec3(walked.x, 0, walked.z)), 0.3f);  // a second at ForwardMoveSpeed
  EXPECT_NEAR(turned, glm::degrees(std::atan2(walked.x, walked.z)), 3.0f);
  t.Frames(30);
  EXPECT_EQ(Idle, mech.DesiredAnimation);
  EXPECT_EQ(Idle, mech.CurrentAnimation);
}

TEST_F(MechDriverTest, TurningOnTheSpotWaitsForTheMachineToEnterTheTurn) {
  RerazuroMechAnimator& mech = MakeMech("DeathHeld");  // a machine that never leaves "DieForward"
  RerazuroMechAnimator& real = MakeMech();
  Play(std::to_string(input.frame() + 1) + " down d\n");
  t.Frames(30);
  EXPECT_EQ(TurnRight, mech.DesiredAnimation);
  EXPECT_EQ(DieForward, mech.CurrentAnimation);
  EXPECT_NEAR(0.0f, Yaw(mech), 1e-3f);
  EXPECT_EQ(TurnRight, real.CurrentAnimation);
  EXPECT_NEAR(25.0f, Yaw(real), 2.5f);  // half a second of 50 degrees a second
}

struct MoveCase {
  RerazuroMechAnimations playing;
  Vec3 velocity;  // mech turned to face +x: forward is +x, right is -z
};

TEST_F(MechDriverTest, ThePhysicsStepSetsTheVelocityOfTheMovingStates) {
  const MoveCase cases[] = {
      {Walk, {4, 0, 0}},         {WalkBackward, {-4, 0, 0}}, {RerazuroMechAnimations::Run, {6, 0, 0}},
      {StrafeRight, {0, 0, -2}}, {StrafeLeft, {0, 0, 2}},    {Attack, {0, 0, 0}}};
  RerazuroMechAnimator& mech = MakeMech(nullptr);  // no machine: the current animation stays as set
  mech.mechRigidbody->MoveRotation(AngleAxisDegrees(90, kUp));
  mech.transform().SetPosition(Vec3(0, 500, 0));  // in the air: no ground friction
  t.Frames(3);
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.playing));
    mech.CurrentAnimation = c.playing;
    mech.mechRigidbody->SetVelocity(Vec3(0));
    t.Frames(2);
    const Vec3 v = mech.mechRigidbody->velocity();
    EXPECT_NEAR(c.velocity.x, v.x, 1e-3f);
    EXPECT_NEAR(c.velocity.z, v.z, 1e-3f);
  }
  mech.UseNoMovement = true;
  mech.CurrentAnimation = RerazuroMechAnimations::Run;
  mech.mechRigidbody->SetVelocity(Vec3(0));
  t.Frames(2);
  EXPECT_NEAR(0.0f, mech.mechRigidbody->velocity().x, 1e-3f);
}

TEST_F(MechDriverTest, WithoutAMachineTheKeysDoNothing) {
  RerazuroMechAnimator& mech = MakeMech(nullptr);
  Hold({"w", "space"}, 60);
  EXPECT_EQ(Idle, mech.DesiredAnimation);
  EXPECT_EQ(Idle, mech.CurrentAnimation);
  EXPECT_NEAR(0.0f, mech.transform().position().z, 1e-3f);
}

TEST_F(MechDriverTest, OnlyTheDeathAskedForKillsAndHoldingRRevives) {
  RerazuroMechAnimator& held = MakeMech("DeathHeld");
  Hold({"backspace"}, 20);  // the machine plays the other death
  EXPECT_TRUE(held.IsAlive);
  Hold({"p"}, 2);
  EXPECT_FALSE(held.IsAlive);

  RerazuroMechAnimator& mech = MakeMech();
  Hold({"backspace"}, 3);
  EXPECT_FALSE(mech.IsAlive);
  Hold({"w"}, 60);  // the dead ignore the keys, and the wish stays the death
  EXPECT_EQ(DieBackward, mech.DesiredAnimation);
  EXPECT_NEAR(0.0f, mech.transform().position().z, 1e-2f);
  const int64_t revive = input.frame() + 1;
  Play(std::to_string(revive) + " down r\n" + std::to_string(revive) + " down w\n" +
       std::to_string(revive + 1) + " up r\n");
  t.Frames(1);
  EXPECT_TRUE(mech.IsAlive);
  EXPECT_EQ(Idle, mech.DesiredAnimation);
  t.Frames(40);  // up again, and W (held with R) walks
  EXPECT_EQ(Walk, mech.CurrentAnimation);
}

TEST_F(MechDriverTest, ADeathKeyTappedWithinOneFrameFellsTheMechAllTheSame) {
  for (const char* key : {"backspace", "p"}) {
    SCOPED_TRACE(key);
    RerazuroMechAnimator& mech = MakeMech();
    const int64_t tap = input.frame() + 1;
    Play(std::to_string(tap) + " down " + key + "\n" + std::to_string(tap) + " up " + key + "\n");
    t.Frames(5);
    EXPECT_FALSE(mech.IsAlive) << "the wish waited for the machine to fall";
    EXPECT_EQ(std::string(key) == "p" ? DieForward : DieBackward, mech.CurrentAnimation);
  }
}

TEST_F(MechDriverTest, AHitStateHoldsTheIdleFallbackOffUntilHitTimerFreqAfterIt) {
  RerazuroMechAnimator& mech = MakeMech();
  Hold({"h"}, 3);
  int frames = 0;
  while (mech.MechAnimator->CurrentStateName() == "HitFromFront" && frames < 120) {
    EXPECT_TRUE(mech.hit);
    EXPECT_EQ(HitFromFront, mech.DesiredAnimation);  // H is up, but the wish holds
    t.Frames(1);
    ++frames;
  }
  int after = 0;
  while (mech.DesiredAnimation != Idle && after < 60) {
    t.Frames(1);
    ++after;
  }
  EXPECT_FALSE(mech.hit);
  EXPECT_NEAR(0.1f, after * kFrame, 0.04f);
}

struct SettingCase {
  const char* key;
  int presses;
  float range, angle;
};

TEST_F(MechDriverTest, LeapSettingKeysActOnReleaseWithinTheirLimits) {
  const SettingCase cases[] = {{"minus", 11, 30, 35},
                               {"equals", 3, 43, 35},
                               {"equals", 25, 60, 35},
                               {"9", 16, 40, 20},
                               {"0", 40, 40, 70}};
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " x" + std::to_string(c.presses));
    RerazuroMechAnimator& mech = MakeMech();
    Tap(c.key, c.presses);
    EXPECT_EQ(c.range, mech.LeapRange);
    EXPECT_EQ(c.angle, mech.LeapAngle);
    t->Destroy(&mech.gameObject());
    t.Frames(1);
  }
}

TEST_F(MechDriverTest, LaunchSpeedIsTheProjectileRangeRelation) {
  struct Case {
    float range, angle, speed;
  };
  const Case cases[] = {{40, 35, 20.435f}, {30, 45, 17.155f}, {60, 20, 30.260f}};
  RerazuroMechAnimator& mech = MakeMech();
  for (const Case& c : cases) {
    mech.LeapRange = c.range;
    mech.LeapAngle = c.angle;
    EXPECT_NEAR(c.speed, mech.LaunchSpeed(), 2e-3f) << c.range << " at " << c.angle;
  }
}

TEST_F(MechDriverTest, SpaceLeapsAfterTheCrouchAndLandsLeapRangeAhead) {
  RerazuroMechAnimator& mech = MakeMech();
  mech.mechRigidbody->MoveRotation(AngleAxisDegrees(90, kUp));  // facing +x
  t.Frames(2);
  const int64_t start = input.frame() + 1;
  Play(std::to_string(start) + " down space\n" + std::to_string(start + 2) + " up space\n" +
       std::to_string(start + 10) + " down w\n");  // walking keys during the leap have no effect

  // The crouch: the machine is in "StartLeap" and the mech waits leapStartFreq before the launch.
  int frames = 0;
  while (!mech.leapPerformed && frames < 120) {
    t.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(mech.leapPerformed);
  EXPECT_TRUE(mech.DoingLeap);
  EXPECT_GE(frames * kFrame, 0.5f);  // leapStartFreq after the machine entered "StartLeap"
  EXPECT_LE(frames * kFrame, 0.6f);
  const Vec3 launch = mech.mechRigidbody->velocity();
  EXPECT_NEAR(20.43f * std::sin(glm::radians(35.0f)), launch.y, 0.05f);
  EXPECT_NEAR(20.43f * std::cos(glm::radians(35.0f)), launch.x, 0.05f);
  EXPECT_NEAR(0.0f, launch.z, 1e-3f);
  const float launchX = mech.transform().position().x;

  while (mech.DoingLeap && frames < 600) {
    t.Frames(1);
    ++frames;
    EXPECT_EQ(Leap, mech.DesiredAnimation);
  }
  ASSERT_FALSE(mech.DoingLeap);
  EXPECT_NEAR(40.0f, mech.transform().position().x - launchX, 1.0f);
  EXPECT_NEAR(0.0f, mech.transform().position().z, 1e-2f);
  EXPECT_TRUE(mech.Grounded);
  EXPECT_FALSE(mech.leapPerformed);
  // Landed, the mech stands where it came down; then W (still held) walks it on.
  EXPECT_NEAR(0.0f, mech.mechRigidbody->velocity().x, 1e-3f);
  t.Frames(60);
  EXPECT_EQ(Walk, mech.DesiredAnimation);
}

TEST_F(MechDriverTest, TheGroundRayIsHalfTheBoxAndATenthLong) {
  RerazuroMechAnimator& mech = MakeMech();
  EXPECT_NEAR(1.3f, mech.distToGround, 1e-4f);
  EXPECT_TRUE(mech.Grounded);
  mech.distToGround = 1.15f;  // the ray now ends 0.05 above the ground
  EXPECT_FALSE(mech.IsGrounded());

  GameObject* bare = t->CreateObject("No box");
  bare->transform().SetPosition(Vec3(5, 0.05f, 0));
  auto* driver = bare->AddComponent<RerazuroMechAnimator>();
  t.Frames(1);
  EXPECT_EQ(0.0f, driver->distToGround);
  EXPECT_TRUE(driver->IsGrounded());
  bare->transform().SetPosition(Vec3(5, 0.15f, 0));
  EXPECT_FALSE(driver->IsGrounded());
}

}  // namespace
}  // namespace game::test
