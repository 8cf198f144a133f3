// The general followers: the mouse rotator, the chase camera and the follower along z.
#include <gtest/gtest.h>

#include <cmath>

#include "ViewTestFixture.h"
#include "player/MouseRotator.h"
#include "player/SmoothLookAt.h"
#include "player/TargetFollow.h"

namespace game::test {
namespace {

using namespace ih;

// Runs three camera followers on scripted input and chosen frame times and checks the poses they
// reach. Each test builds its objects, sets fields, queues any mouse script with Play and then
// advances time with t.Frames or t.Seconds, because goals and poses change as frames run. Rotator
// angles are compared with a rest pose, chase cameras with a settled place and direction, and the
// z follower is watched around its physics steps. Without a target, a log message and no movement
// are expected.
class MouseRotatorTest : public ViewTest {
 protected:
  MouseRotator* MakeRotator() {
    GameObject* head = Make("head");
    head->transform().SetLocalRotation(kRest);
    return head->AddComponent<MouseRotator>();
  }
  // Turn (y) and look-up (x) angles in degrees of the object against its rest pose.
  Vec2 TurnAndLookUp(const MouseRotator& r) const {
    // The inverse takes the rest pose out, so f is the view direction in the rest frame and equals
    // kForward while the head is unturned.
    const Vec3 f = glm::inverse(kRest) * r.transform().localRotation() * kForward;
    // Right and up count as positive: f = (0.574, 0, 0.819) gives a turn of 35 degrees and a
    // look-up of 0.
    return {glm::degrees(std::atan2(f.x, f.z)), glm::degrees(std::asin(f.y))};
  }
  const Quat kRest = EulerDegrees(10, 90, 0);
};

TEST_F(MouseRotatorTest, RelativeModeStaysWithinHalfTheRangeOfTheRestPose) {
  MouseRotator* rotator = MakeRotator();
  // Right and up for a second, then left and down for a second: far more than the range allows.
  std::string script;
  for (int frame = 0; frame < 120; ++frame) {
    // The step climbs to 60 and falls back to 1, so x goes from 640 to 1240 and back to 650, and y
    // from 360 to 60 and back to 355.
    const int step = frame < 60 ? frame : 120 - frame;
    script += std::to_string(frame) + " move " + std::to_string(640 + 10 * step) + " " +
              std::to_string(360 - 5 * step) + "\n";
  }
  Play(script);
  for (int frame = 0; frame < 120; ++frame) {
    t.Frames(1);
    const Vec2 angles = TurnAndLookUp(*rotator);
    ASSERT_LE(std::abs(angles.x), 35.0f + 1e-3f) << "frame " << frame;
    ASSERT_LE(std::abs(angles.y), 35.0f + 1e-3f) << "frame " << frame;
    if (frame == 59) {
      EXPECT_NEAR(35.0f, angles.x, 0.5f);  // mouse right turns right
      EXPECT_NEAR(35.0f, angles.y, 0.5f);  // mouse up looks up
    }
  }
  const Vec2 back = TurnAndLookUp(*rotator);
  // The pointer ends 10 pixels right of its start, yet the head is at the left limit. The goal
  // must therefore be clamped as the mouse moves, so that the way back counts from +35 and not
  // from an overshoot.
  EXPECT_NEAR(-35.0f, back.x, 0.5f);
  EXPECT_NEAR(-35.0f, back.y, 0.5f);
}

TEST_F(MouseRotatorTest, GoalsBeyondHalfATurnWrapTogetherWithTheSmoothedAngle) {
  struct Case {
    int axis;  // 0 = x, 1 = y
    float goal, smoothed, wrappedGoal, wrappedSmoothed;
  };
  // Both angles must shift by the same 360 degrees: 200 and 190 become -160 and -170, still 10
  // apart. Wrapping the goal alone would leave 350 degrees to smooth through.
  const Case cases[] = {{1, 200, 190, -160, -170},
                        {1, -200, -190, 160, 170},
                        {0, 200, 190, -160, -170},
                        {0, -200, -190, 160, 170}};
  for (const Case& c : cases) {
    SCOPED_TRACE("axis " + std::to_string(c.axis) + " goal " + std::to_string(c.goal));
    MouseRotator* rotator = MakeRotator();
    rotator->rotationRange = Vec2(720);  // wide enough that only the wrap acts
    t.Frames(1);
    rotator->targetAngles[c.axis] = c.goal;
    rotator->followAngles[c.axis] = c.smoothed;
    // With no leftover speed the next step comes from the 10 degree gap alone.
    rotator->followVelocity = Vec3(0);
    t.Frames(1);
    EXPECT_FLOAT_EQ(c.wrappedGoal, rotator->targetAngles[c.axis]);
    // The smoothed angle takes a small step toward the goal, never the long way round.
    const float smoothed = rotator->followAngles[c.axis];
    EXPECT_GT(std::abs(smoothed - c.wrappedSmoothed), 0.0f);
    EXPECT_LT(std::abs(smoothed - c.wrappedSmoothed), 2.0f);
    // This settles the direction: with the two checks above, an angle starting at -170 with its
    // goal at -160 must land between -170 and -168.
    EXPECT_LT(std::abs(smoothed - c.wrappedGoal), std::abs(c.wrappedSmoothed - c.wrappedGoal));
  }
}

TEST_F(MouseRotatorTest, AbsoluteModeMapsThePointerOntoTheRange) {
  // The screen is 1.5 times the reference size. Canvas x 640 is the middle of 1280, but read
  // against a width of 1920 it would give 70 / 3 - 35 = -11.7 degrees instead of 0.
  input.SetScreenSource([] { return InputSystem::ScreenMetrics{{1920, 1080}, {1920, 1080}}; });
  struct Case {
    Vec2 canvas;  // 1280x720 reference pixels, y down
    Vec2 goal;    // turn (y), look-up (x)
  };
  // A goal is the fraction of the canvas times 70, minus 35, with y flipped: x 960 gives 0.75 * 70
  // - 35 = 17.5, and y 540 is a quarter of the way up, so 0.25 * 70 - 35 = -17.5.
  const Case cases[] = {
      {{0, 720}, {-35, -35}}, {{640, 360}, {0, 0}}, {{1280, 0}, {35, 35}}, {{960, 540}, {17.5f, -17.5f}}};
  MouseRotator* rotator = MakeRotator();
  rotator->relative = false;
  std::string script;
  for (size_t i = 0; i < std::size(cases); ++i)
    script += std::to_string(i) + " move " + std::to_string(cases[i].canvas.x) + " " +
              std::to_string(cases[i].canvas.y) + "\n";
  Play(script);
  for (const Case& c : cases) {
    t.Frames(1);
    SCOPED_TRACE("frame " + std::to_string(input.frame()));
    // The axes cross over: a turn is a rotation about y, a look-up one about x. The goal is read
    // because it must be right in the same frame, while the smoothed angle lags.
    EXPECT_NEAR(c.goal.x, rotator->targetAngles.y, 1e-3f);
    EXPECT_NEAR(c.goal.y, rotator->targetAngles.x, 1e-3f);
  }
  t.Seconds(2);
  const Vec2 settled = TurnAndLookUp(*rotator);
  EXPECT_NEAR(17.5f, settled.x, 0.05f);
  EXPECT_NEAR(-17.5f, settled.y, 0.05f);
}

class SmoothLookAtTest : public ViewTest {
 protected:
  SmoothLookAt* MakeChaser(GameObject* target, bool followBehind, bool smoothRotation) {
    GameObject* camera = Make("chase camera");
    auto* chaser = camera->AddComponent<SmoothLookAt>();
    chaser->target = target;
    chaser->followBehind = followBehind;
    chaser->smoothRotation = smoothRotation;
    return chaser;
  }
};

struct ChaseCase {
  const char* name;
  Vec3 targetEuler;
  bool followBehind;
  Vec3 position;  // settled place
  Vec3 up;        // settled up: the target's up, as far as looking at it allows
  friend void PrintTo(const ChaseCase& c, std::ostream* os) { *os << c.name; }
};

class ChasePlaceTest : public SmoothLookAtTest, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ChasePlaceTest, SettlesAtItsPlaceLookingAtTheTargetWithEitherRotationMode) {
  const ChaseCase& c = GetParam();
  const Vec3 targetAt(2, 0, 5);
  GameObject* target = Make("target", targetAt);
  target->transform().SetEulerAngles(c.targetEuler);
  // Both chasers share one target and must end in the same place, so the rotation mode may affect
  // only the way there.
  SmoothLookAt* chasers[] = {MakeChaser(target, c.followBehind, true),
                             MakeChaser(target, c.followBehind, false)};
  t.Seconds(4);
  for (SmoothLookAt* chaser : chasers) {
    SCOPED_TRACE(chaser->smoothRotation ? "smooth rotation" : "direct rotation");
    const Transform& camera = chaser->transform();
    ExpectNear(c.position, camera.position(), 1e-3f);
    ExpectNear(glm::normalize(targetAt - c.position), camera.forward(), 1e-3f);
    ExpectNear(c.up, camera.up(), 1e-3f);
  }
}

// Sine and cosine of 45 degrees, the slope of the view from 3 along and 3 above.
const float kHalfRoot2 = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(Places, ChasePlaceTest,
                         ::testing::Values(
                             // The target faces +x: 3 ahead and 3 above it, looking back down at it.
                             ChaseCase{"InFront", {0, 90, 0}, false, {5, 3, 5}, {-kHalfRoot2, kHalfRoot2, 0}},
                             ChaseCase{"Behind", {0, 90, 0}, true, {-1, 3, 5}, {kHalfRoot2, kHalfRoot2, 0}},
                             // Rolled onto its side, the target's up is -x: "above" and "up" follow it.
                             ChaseCase{
                                 "RolledTarget", {0, 0, 90}, true, {-1, 0, 2}, {-kHalfRoot2, 0, kHalfRoot2}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(SmoothLookAtTest, SmoothRotationBlendsWhileDirectRotationLooksAtOnce) {
  GameObject* target = Make("target", Vec3(6, 0, 0));
  SmoothLookAt* smooth = MakeChaser(target, true, true);
  SmoothLookAt* direct = MakeChaser(target, true, false);
  t.Frames(1, 0.05f);  // rotation blend factor 0.5

  for (SmoothLookAt* chaser : {smooth, direct}) {
    const Transform& camera = chaser->transform();
    // Measured from where the camera stands after the frame, so the direct chaser passes only if
    // it moves first and then turns.
    const Quat look = LookRotation(target->transform().position() - camera.position(), kUp);
    const float remaining = glm::degrees(glm::angle(glm::inverse(camera.rotation()) * look));
    // The cameras start unrotated, so the angle of look itself is the whole turn, and a blend of
    // 0.5 leaves half of it.
    const float whole = glm::degrees(glm::angle(look));
    if (chaser == smooth)
      EXPECT_NEAR(whole * 0.5f, remaining, 0.05f);
    else
      EXPECT_NEAR(0.0f, remaining, 0.05f);
  }
}

TEST_F(ViewTest, TargetFollowMovesOnlyAlongZAndOnlyInThePhysicsStep) {
  t->SetFixedDeltaTime(0.02f);
  GameObject* target = Make("target", Vec3(5, 5, 10));
  GameObject* follower = Make("follower", Vec3(1, 2, 0));
  auto* follow = follower->AddComponent<TargetFollow>();
  follow->targetToFollow = target;
  follow->velocity = Vec3(3, -3, 0);  // a stray spring state must not move x or y either

  t.Frames(1, 0.01f);  // half a physics step: no step yet
  EXPECT_EQ(Vec3(1, 2, 0), follower->transform().position());
  // Two frames of 0.01 s add up to one fixed step of 0.02 s, so the first move happens here.
  t.Frames(1, 0.01f);
  const Vec3 afterStep = follower->transform().position();
  EXPECT_GT(afterStep.z, 0.0f);

  for (int frame = 0; frame < 100; ++frame) {
    // The target swings in x and climbs in y while z stays at 10; any leak into the follower's x
    // or y breaks the exact comparisons below.
    target->transform().SetPosition(Vec3(std::sin(frame * 0.1f) * 20, frame * 0.5f, 10));
    t.Frames(1, 0.01f);
    const Vec3 at = follower->transform().position();
    ASSERT_EQ(1.0f, at.x);
    ASSERT_EQ(2.0f, at.y);
  }
  EXPECT_NEAR(10.0f, follower->transform().position().z, 0.01f);
}

TEST_F(ViewTest, FollowersWithoutATargetSayWhichAndStayPut) {
  GameObject* chase = Make("chase camera", Vec3(1, 1, 1));
  chase->AddComponent<SmoothLookAt>();
  GameObject* follower = Make("follower", Vec3(2, 2, 2));
  follower->AddComponent<TargetFollow>();
  t.Frames(10);
  EXPECT_TRUE(t.log().Contains("SmoothLookAt on 'chase camera' has no target"));
  EXPECT_TRUE(t.log().Contains("TargetFollow on 'follower' has no targetToFollow"));
  EXPECT_EQ(Vec3(1, 1, 1), chase->transform().position());
  EXPECT_EQ(Vec3(2, 2, 2), follower->transform().position());
}

}  // namespace
}  // namespace game::test
