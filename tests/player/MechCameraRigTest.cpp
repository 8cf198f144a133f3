// The mech camera rig: circling, aiming, following, zoom levels and the pivot that follows the target.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ViewTestFixture.h"
#include "platform/core/SceneLoader.h"
#include "player/RerazuroCameraController.h"
#include "player/RerazuroCameraZoom.h"
#include "player/RerazuroFollowTargetPos.h"

namespace game::test {
namespace {

using namespace ih;

// Checks the mech camera in three parts: a rig that circles, aims and follows, a zoom that slides
// the camera between local positions, and a pivot that trails a point offset from its target. Key
// scripts and frames of known length drive the components. Keys act on release, so the frame of
// the "up" line decides when a switch or level changes. Smoothed moves are checked after short
// spans for their rate and after seconds for their resting place.
class MechRigTest : public ViewTest {
 protected:
  // RotateCamera starts out true, so a test that needs a steady heading must switch it off before
  // its first frame.
  RerazuroCameraController* MakeRig(GameObject* target, Vec3 position = Vec3(0)) {
    GameObject* rig = Make("rig", position);
    auto* controller = rig->AddComponent<RerazuroCameraController>();
    controller->TargetObjectTransform = target;
    return controller;
  }
};

TEST_F(MechRigTest, CirclesTwelveDegreesASecondAboutItsOwnUpAndKeySixToggles) {
  GameObject* target = Make("mech");
  RerazuroCameraController* rig = MakeRig(target);
  Transform& rigPose = rig->transform();
  rigPose.SetEulerAngles(Vec3(30, 0, 0));  // tilted: its own up is not the world's
  const Vec3 up = rigPose.up(), start = rigPose.forward();
  Play("60 down 6\n61 up 6\n120 down 6\n121 up 6\n");

  // A frame of 1/60 s turns the rig 0.2 degrees. In frame 60 the key is only pressed, so the turn
  // still reaches 12.2; the release in frame 61 stops it, and the one in frame 121 starts it again
  // and adds 0.2 at once.
  struct Step {
    int frames;
    bool rotating;
    float turned;
  };
  // The release flips the switch before that frame's turn.
  const Step steps[] = {
      {60, true, 12.0f}, {2, false, 12.2f}, {58, false, 12.2f}, {2, true, 12.4f}, {60, true, 24.4f}};
  for (const Step& s : steps) {
    t.Frames(s.frames);
    SCOPED_TRACE("frame " + std::to_string(input.frame()));
    EXPECT_EQ(s.rotating, rig->RotateCamera);
    EXPECT_NEAR(s.turned, TurnAbout(up, start, rigPose.forward()), 1e-2f);
    ExpectNear(up, rigPose.up());
    ExpectNear(Vec3(0), rigPose.position());
  }
}

TEST_F(MechRigTest, CameraAndLightAimAtTheTargetBeforeTheRigMoves) {
  GameObject* target = Make("mech", Vec3(10, 0, 0));
  RerazuroCameraController* rig = MakeRig(target);
  rig->RotateCamera = false;
  GameObject* camera = Make("camera", Vec3(0, 0, -5), &rig->gameObject());
  GameObject* light = Make("light", Vec3(0, 4, 0), &rig->gameObject());
  rig->CameraTransform = camera;
  rig->SpotLightTransform = light;

  t.Frames(1, 0.1f);

  ExpectNear(Vec3(3, 0, 0), rig->transform().position());  // 3 per second of the way
  // Aimed from (0, 0, -5), the camera's place before the move. From (3, 0, -5), its place
  // afterwards, the direction would be (7, 0, 5).
  ExpectNear(glm::normalize(Vec3(10, 0, 5)), camera->transform().forward());
  ExpectNear(glm::normalize(Vec3(10, -4, 0)), light->transform().forward());
}

TEST_F(MechRigTest, FollowBehindTargetBlendsTowardTheTargetsHeading) {
  GameObject* target = Make("mech");
  target->transform().SetEulerAngles(Vec3(0, 90, 0));
  RerazuroCameraController* steady = MakeRig(target);
  RerazuroCameraController* behind = MakeRig(target);
  steady->RotateCamera = behind->RotateCamera = false;
  behind->FollowBehindTarget = true;

  t.Frames(1, 0.1f);
  const float firstStep = TurnAbout(kUp, kForward, behind->transform().forward());
  // The bounds leave the exact blend open but rule out both extremes: a jump to the target's
  // heading would give 90 degrees, no following 0.
  EXPECT_GT(firstStep, 10.0f);
  EXPECT_LT(firstStep, 30.0f);
  t.Seconds(4);
  EXPECT_NEAR(90.0f, TurnAbout(kUp, kForward, behind->transform().forward()), 0.1f);
  ExpectNear(kForward, steady->transform().forward());
}

TEST_F(MechRigTest, WithoutATargetTheRigStaysButKeySixStillToggles) {
  RerazuroCameraController* rig = MakeRig(nullptr, Vec3(1, 2, 3));
  // Press and release share frame 0, so the switch is already off when the first turn would come.
  Play("0 down 6\n0 up 6\n");
  t.Frames(30);
  EXPECT_FALSE(rig->RotateCamera);
  ExpectNear(Vec3(1, 2, 3), rig->transform().position());
  ExpectNear(kForward, rig->transform().forward());
}

class ZoomTest : public ViewTest {
 protected:
  static constexpr Vec3 kStart{0, 1, -5};
  static constexpr Vec3 kNear{0, 1, -2}, kMedium{0, 2, -6}, kFar{0, 4, -12};

  RerazuroCameraZoom* MakeZoom(CameraZoomLevels level) {
    // The rig stands away from the origin so that local and world positions differ; a zoom that
    // wrote world positions would fail.
    GameObject* rig = Make("rig", Vec3(7, 0, 7));
    GameObject* camera = Make("camera", Vec3(0), rig);
    camera->transform().SetLocalPosition(kStart);
    auto* zoom = camera->AddComponent<RerazuroCameraZoom>();
    zoom->CurrentZoomLevel = level;
    zoom->ZoomPosition1 = kNear;
    zoom->ZoomPosition2 = kMedium;
    zoom->ZoomPosition3 = kFar;
    return zoom;
  }
};

TEST_F(ZoomTest, ApproachesTheGoalByFourTimesTheFrameTimeWithoutReachingIt) {
  RerazuroCameraZoom* zoom = MakeZoom(CameraZoomLevels::Near);
  Play("0 down 3\n0 up 3\n");
  const float dt = 0.05f;  // a fifth of the remaining way each frame
  Vec3 remaining = kFar - kStart;
  for (int frame = 0; frame < 40; ++frame) {
    t.Frames(1, dt);
    // The first frame shrinks (0, 3, -7) to (0, 2.4, -5.6), which puts the camera at (0, 1.6,
    // -6.4).
    remaining *= 1 - 4 * dt;
    SCOPED_TRACE("frame " + std::to_string(frame));
    ExpectNear(kFar - remaining, zoom->currentLocalPosition);
    // After 40 frames 0.8^40, about 0.00013, of the way is left: roughly a thousandth of a unit,
    // which a float still tells apart from the goal.
    EXPECT_NE(kFar, zoom->currentLocalPosition);
    EXPECT_EQ(zoom->currentLocalPosition, zoom->transform().localPosition());
  }
  EXPECT_EQ(CameraZoomLevels::Far, zoom->CurrentZoomLevel);
}

struct KeyCase {
  const char* key;
  CameraZoomLevels from, to;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << "key " << c.key; }
};

class ZoomKeyTest : public ZoomTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ZoomKeyTest, NumberKeySetsTheLevelAndTheCameraSettlesOnItsPosition) {
  const KeyCase& c = GetParam();
  RerazuroCameraZoom* zoom = MakeZoom(c.from);
  Play(std::string("0 down ") + c.key + "\n1 up " + c.key + "\n");
  t.Frames(1);
  EXPECT_EQ(c.from, zoom->CurrentZoomLevel);  // the release chooses, not the press
  t.Seconds(5);
  EXPECT_EQ(c.to, zoom->CurrentZoomLevel);
  // Indexed by the level's number, so the order must match the enum: Near 0, Medium 1, Far 2.
  const Vec3 goals[] = {kNear, kMedium, kFar};
  ExpectNear(goals[static_cast<int>(c.to)], zoom->transform().localPosition(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Keys, ZoomKeyTest,
                         ::testing::Values(KeyCase{"1", CameraZoomLevels::Far, CameraZoomLevels::Near},
                                           KeyCase{"2", CameraZoomLevels::Near, CameraZoomLevels::Medium},
                                           KeyCase{"3", CameraZoomLevels::Near, CameraZoomLevels::Far}),
                         [](const auto& tp) { return std::string("Key") + tp.param.key; });

TEST_F(ZoomTest, SceneFilesNameTheLevelsOrGiveTheirNumbers) {
  RerazuroCameraZoom zoom;
  // Each call writes into the same zoom object, so the second read has to replace the Near left by
  // the first.
  auto read = [&zoom](const char* text) {
    std::string error;
    const bool ok = ReadFieldsFromJson(
        nlohmann::json::parse(text), [&](FieldVisitor& v) { zoom.Fields(v); }, error);
    EXPECT_TRUE(ok) << error;
  };
  read(R"({"CurrentZoomLevel": "Near", "ZoomPosition3": [0, 4, -12], "LerpSpeed": 2})");
  EXPECT_EQ(CameraZoomLevels::Near, zoom.CurrentZoomLevel);
  EXPECT_EQ(kFar, zoom.ZoomPosition3);
  EXPECT_EQ(2.0f, zoom.LerpSpeed);
  read(R"({"CurrentZoomLevel": 2})");
  EXPECT_EQ(CameraZoomLevels::Far, zoom.CurrentZoomLevel);
}

TEST_F(ZoomTest, ALevelValueWithoutAPositionHoldsTheSmoothedPosition) {
  RerazuroCameraZoom* zoom = MakeZoom(static_cast<CameraZoomLevels>(7));
  t.Frames(1);
  EXPECT_EQ(kStart, zoom->currentLocalPosition);  // read before the first frame
  // Moved from outside, the camera must be put back: the zoom writes its own smoothed position and
  // does not start again from (9, 9, 9).
  zoom->transform().SetLocalPosition(Vec3(9, 9, 9));
  t.Frames(10);
  EXPECT_EQ(kStart, zoom->currentLocalPosition);
  EXPECT_EQ(kStart, zoom->transform().localPosition());

  // Frames 0 to 10 have run, so 11 is the next one. Choosing a level that has a position sets the
  // camera moving again.
  Play("11 down 1\n11 up 1\n");
  t.Seconds(5);
  ExpectNear(kNear, zoom->transform().localPosition(), 1e-3f);
}

TEST_F(ViewTest, FollowTargetPosTracksThePointAboveTheTarget) {
  GameObject* target = Make("mech", Vec3(4, 0, 2));
  GameObject* pivot = Make("pivot");
  auto* follow = pivot->AddComponent<RerazuroFollowTargetPos>();
  follow->TargetObject = target;

  t.Frames(1, 0.1f);
  // In 0.1 s the pivot covers 0.3 of the way from the origin to (4, 1.5, 2), which is (1.2, 0.45,
  // 0.6); 1.5 is the offset before YOffset is changed.
  ExpectNear(Vec3(4, 1.5f, 2) * 0.3f, pivot->transform().position());
  follow->YOffset = -1;
  target->transform().SetPosition(Vec3(-2, 5, 0));
  t.Seconds(5);
  ExpectNear(Vec3(-2, 4, 0), pivot->transform().position(), 1e-3f);

  // TargetObject is not cleared here, so the pivot itself must cope with a destroyed target and
  // stay where it is instead of drifting or returning to the origin.
  t->Destroy(target);
  t.Frames(10);
  ExpectNear(Vec3(-2, 4, 0), pivot->transform().position(), 1e-3f);
}

}  // namespace
}  // namespace game::test
