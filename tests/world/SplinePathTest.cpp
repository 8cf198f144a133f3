// The spline camera path: the easing curve, Catmull-Rom and SQUAD against worked values, the fixed misuse
// messages, and runs built from markers: name order, closing, breaks, loops and the stop.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/TestRuntime.h"
#include "world/MathUtils.h"
#include "world/SplineController.h"
#include "world/SplineInterpolator.h"
#include "world/SplineNodeProperties.h"
#include "world/WorldTypes.h"

namespace game::test {
namespace {

using namespace ih;

// Checks the spline camera path from its mathematics up to whole runs. The first tests call the
// easing and quaternion functions directly with values worked by hand. The fixture's tests then
// either fill an interpolator point by point, or build marker objects under a root and let a
// controller turn them into the interpolator's nodes. In those nodes index 0 is a control point,
// so the first marker has index 1. Runs advance in fixed steps, and the tests compare position,
// state and the callbacks' node indices at chosen times.
constexpr float kStep = 0.125f;  // exact in binary: node times of whole seconds fall on a frame

void ExpectNear(Vec3 expected, Vec3 actual, float tolerance = 1e-4f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}
// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so a tolerance of 1e-4 admits about 1.6 degrees
// and 1e-3 about 5.
void ExpectSameRotation(Quat expected, Quat actual, float tolerance = 1e-4f) {
  EXPECT_NEAR(1.0f, std::abs(glm::dot(expected, actual)), tolerance) << "rotations differ";
}
Quat Yaw(float degrees) {
  return AngleAxisDegrees(degrees, kUp);
}

TEST(SplineMath, EaseIsTheIdentityAtZeroOneAndSineShapedAtItsEnds) {
  // With k1 = 0 and k2 = 1 both sine parts have no width and f = 1, which leaves t as it is.
  for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.99f, 1.0f}) EXPECT_NEAR(t, MathUtils::Ease(t, 0, 1), 1e-6f);
  struct Case {
    float t, k1, k2, eased;
  };
  // f = 2k1/pi + (k2 - k1) + 2(1 - k2)/pi; worked by hand for k1 = 0.25, k2 = 0.75.
  const Case cases[] = {{0.1f, 0.25f, 0.75f, 0.037145f},
                        {0.5f, 0.25f, 0.75f, 0.5f},
                        {0.9f, 0.25f, 0.75f, 0.962853f},
                        {0.0f, 0.25f, 0.75f, 0.0f},
                        {1.0f, 0.25f, 0.75f, 1.0f},
                        {0.6f, 0.0f, 0.5f, 0.731218f}};  // (0.5 + sin(0.1 pi) / pi) / (0.5 + 1 / pi)
  // For t = 0.5 in the straight middle part, f = 0.15915 + 0.5 + 0.15915 = 0.81831, and (0.15915 +
  // 0.5 - 0.25) / 0.81831 = 0.5.
  for (const Case& c : cases)
    EXPECT_NEAR(c.eased, MathUtils::Ease(c.t, c.k1, c.k2), 1e-5f) << c.t << " with " << c.k1 << ", " << c.k2;
}

TEST(SplineMath, QuaternionLogExpAndSlerpOfKnownRotations) {
  const Quat quarter = Yaw(90);
  const Quat log = MathUtils::GetQuatLog(quarter);
  EXPECT_NEAR(0.0f, log.w, 1e-6f);
  EXPECT_NEAR(std::numbers::pi_v<float> / 4, log.y, 1e-5f);  // half the angle along the axis
  ExpectSameRotation(quarter, MathUtils::GetQuatExp(log));
  ExpectSameRotation(Yaw(45), MathUtils::Slerp(kIdentity, quarter, 0.5f));
  EXPECT_NEAR(1.0f, MathUtils::GetQuatLength(MathUtils::Slerp(kIdentity, quarter, 0.3f)), 1e-5f);
  const Quat c = MathUtils::GetQuatConjugate(Quat(0.5f, 0.1f, 0.2f, 0.3f));
  // The constructor takes w first. Exact comparison works because the conjugate only flips signs.
  EXPECT_EQ(Quat(0.5f, -0.1f, -0.2f, -0.3f), c);

  // Opposite quaternions: the blend goes through the rotation a quarter turn from the first.
  const Quat half = MathUtils::Slerp(kIdentity, -kIdentity, 0.5f);
  // Seen as 4D vectors the two lie 180 degrees apart, where the sine that slerp normally divides
  // by is zero. The expected w of 0.7071 and z of -0.7071 are a turn of -90 degrees about z.
  EXPECT_NEAR(std::sqrt(0.5f), half.w, 1e-5f);
  EXPECT_NEAR(-std::sqrt(0.5f), half.z, 1e-5f);
  ExpectSameRotation(kIdentity, MathUtils::Slerp(kIdentity, -kIdentity, 0));
}

TEST(SplineMath, SquadThroughEvenTurnsAboutOneAxisIsTheSlerp) {
  // Even steps about one axis: the intermediates are the nodes themselves.
  const Quat q[] = {Yaw(-90), Yaw(0), Yaw(90), Yaw(180)};
  // The neighbours lie 90 degrees to either side, so their logarithms cancel and the intermediate
  // falls on the node.
  const Quat a1 = MathUtils::GetSquadIntermediate(q[0], q[1], q[2]);
  const Quat a2 = MathUtils::GetSquadIntermediate(q[1], q[2], q[3]);
  ExpectSameRotation(q[1], a1);
  ExpectSameRotation(q[2], a2);
  // With the intermediates on the nodes, the inner and outer slerps are equal, so blending them
  // changes nothing: t = 0.25 gives 22.5 degrees.
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
    ExpectSameRotation(Yaw(90 * t), MathUtils::GetQuatSquad(t, q[1], q[2], a1, a2));
  // An uneven step before the segment: a1 = 0 - 0.25 (-10 + 90) = -20 degrees, a2 = 90, and the middle is the
  // blend of 45 and 35 degrees, 40.
  const Quat b1 = MathUtils::GetSquadIntermediate(Yaw(-10), q[1], q[2]);
  const Quat b2 = MathUtils::GetSquadIntermediate(q[1], q[2], q[3]);
  ExpectSameRotation(Yaw(-20), b1);
  // SQUAD blends the node slerp, 45 degrees, with the intermediates' slerp, (-20 + 90) / 2 = 35,
  // by the weight 2t(1 - t), here 0.5.
  const Quat mid = MathUtils::GetQuatSquad(0.5f, q[1], q[2], b1, b2);
  ExpectSameRotation(Yaw(40), mid);
  // At t = 0 and t = 1 that weight is zero, so the path meets its nodes exactly whatever the
  // intermediates are.
  ExpectSameRotation(q[1], MathUtils::GetQuatSquad(0, q[1], q[2], b1, b2));
  ExpectSameRotation(q[2], MathUtils::GetQuatSquad(1, q[1], q[2], b1, b2));
}

// Builds paths in a fresh runtime and steps them. A test makes its objects, sets their fields,
// calls FirstFrame to start the run and then RunTo with rising times.
class SplineTest : public ::testing::Test {
 protected:
  SplineTest() { RegisterWorldTypes(); }

  // Gives a bare interpolator without a controller, for tests that add the points by hand.
  SplineInterpolator& MakeInterpolator() {
    GameObject* mover = t->CreateObject("Mover");
    return *mover->AddComponent<SplineInterpolator>();
  }
  // A path root with markers at the given positions, named in order unless names are given.
  GameObject* MakeMarkers(const std::vector<Vec3>& points, const std::vector<std::string>& names = {}) {
    GameObject* root = t->CreateObject("Path");
    for (size_t i = 0; i < points.size(); ++i) {
      // Given names must be at least as many as the points, since the index isn't checked. Default
      // names keep the points' order only up to ten markers, because Node10 sorts before Node2.
      GameObject* marker = t->CreateObject(names.empty() ? "Node" + std::to_string(i) : names[i], root);
      marker->transform().SetPosition(points[i]);
    }
    return root;
  }
  SplineController& MakeController(GameObject* root, bool autoClose, eWrapMode wrap = eWrapMode::ONCE,
                                   float between = 1) {
    GameObject* mover = t->CreateObject("Camera");
    mover->AddComponent<SplineInterpolator>();
    auto* controller = mover->AddComponent<SplineController>();
    // These fields are set before a frame has run, because the first frame builds and starts the
    // path from them.
    controller->SplineRoot = root;
    controller->AutoClose = autoClose;
    controller->WrapMode = wrap;
    controller->TimeBetweenAdjacentNodes = between;
    return *controller;
  }
  // Runs frames until `time` seconds of the run have passed (the run starts in the first frame).
  void RunTo(float time) {
    // Takes a time since the start, not a length: after FirstFrame, RunTo(1) runs the remaining
    // 0.875 s, seven frames. Times must rise and be multiples of kStep.
    t.Seconds(time - now_, kStep);
    now_ = time;
  }
  void FirstFrame() {
    t.Frames(1, kStep);
    // Set, not added to, so another call restarts RunTo's count for a path started later in the
    // same test.
    now_ = kStep;
  }

  float now_ = 0;

  ih::test::TestRuntime t;
};

TEST_F(SplineTest, CatmullRomPointOfASegmentIsTheWorkedValue) {
  SplineInterpolator& path = MakeInterpolator();
  t.Frames(1);
  path.SetExplicitMode();
  const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {4, 1, 0}};
  // In explicit mode the first point is only a control, so the segment from points[1] to points[2]
  // spans times 0 to 10 and time 5 is u = 0.5. The Hermite weights there are 0.5, 0.125, 0.5 and
  // -0.125: x = 0.5 * 1 + 0.125 * 1 + 0.5 * 2 - 0.125 * 1.5 = 1.4375.
  const float times[] = {0, 0, 10, 20};
  for (int i = 0; i < 4; ++i) path.AddPoint("", points[i], kIdentity, times[i], 0, Vec2(0, 1));
  path.StartInterpolation(nullptr, nullptr, nullptr, false, eWrapMode::ONCE);
  // P1 + tangents 0.5 (P2 - P0) and 0.5 (P3 - P1) at u = 0.5: (1.4375, 0.5, 0).
  ExpectNear(Vec3(1.4375f, 0.5f, 0), path.GetHermiteAtTime(5));
  ExpectNear(points[1], path.GetHermiteAtTime(0));
  ExpectNear(points[2], path.GetHermiteAtTime(10));
  ExpectNear(points[3], path.GetHermiteAtTime(30));  // past the end: the last node
}

TEST_F(SplineTest, MisuseFailsWithItsFixedMessageAndChangesNothing) {
  SplineInterpolator& path = MakeInterpolator();
  t.Frames(1);
  // Turns the thrown SplineError into its text. An exception of another type passes through and
  // fails the test.
  auto message = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const SplineError& e) {
      return e.what();
    }
    return "no error";
  };
  path.AddPoint("only", Vec3(1), kIdentity, 0, 0, Vec2(0, 1));
  EXPECT_EQ("Invalid number of points",
            message([&] { path.StartInterpolation(nullptr, nullptr, nullptr, false, eWrapMode::ONCE); }));
  EXPECT_EQ("Reset", path.GetState());
  path.SetExplicitMode();
  // The point added before the failed start is still there, so these two make three, one short of
  // the four that explicit mode needs.
  for (int i = 0; i < 2; ++i) path.AddPoint("", Vec3(i), kIdentity, 1.0f + i, 0, Vec2(0, 1));
  EXPECT_EQ("Invalid number of points",
            message([&] { path.StartInterpolation(nullptr, nullptr, nullptr, false, eWrapMode::ONCE); }));
  path.AddPoint("", Vec3(3), kIdentity, 3, 0, Vec2(0, 1));
  path.StartInterpolation(nullptr, nullptr, nullptr, false, eWrapMode::ONCE);
  EXPECT_EQ("Once", path.GetState());

  struct Case {
    const char* message;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"Cannot add points after start", [&] { path.AddPoint("", Vec3(9), kIdentity, 9, 0, Vec2(0, 1)); }},
      {"Cannot change mode after start", [&] { path.SetAutoCloseMode(9); }},
      {"Cannot change mode after start", [&] { path.SetExplicitMode(); }},
      {"First reset, add points and then call here",
       [&] { path.StartInterpolation(nullptr, nullptr, nullptr, false, eWrapMode::LOOP); }},
  };
  // All the calls hit the same running path, so the checks after the loop cover them together:
  // still four nodes, still running once, still explicit.
  for (const Case& c : cases) EXPECT_EQ(c.message, message(c.call));
  EXPECT_EQ(4u, path.mNodes.size());
  EXPECT_EQ("Once", path.GetState());
  EXPECT_EQ(eEndPointsMode::EXPLICIT, path.mEndPointsMode);
}

TEST_F(SplineTest, ThreeClosedMarkersAreVisitedAndTheRunStopsBackAtTheFirst) {
  GameObject* root = MakeMarkers({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  SplineController& controller = MakeController(root, true);
  std::vector<int> arrivals;
  int ended = 0;
  FirstFrame();
  SplineInterpolator& path = *controller.mSplineInterp;
  ASSERT_EQ(6u, path.mNodes.size());  // front control, three markers, the closing copy, back control
  path.mOnNodeArrivalCallback = [&](int index, const SplineNode&) { arrivals.push_back(index); };
  path.mOnPathEndCallback = [&] { ++ended; };
  EXPECT_FALSE(root->activeSelf());  // hidden on execute

  RunTo(1);
  ExpectNear(Vec3(10, 0, 0), controller.transform().position());
  RunTo(2);
  ExpectNear(Vec3(10, 0, 10), controller.transform().position());
  RunTo(2.875f);
  EXPECT_EQ("Once", path.GetState());
  RunTo(3);  // 3 T: back at the first marker, stopped in that frame
  EXPECT_EQ("Stopped", path.GetState());
  ExpectNear(Vec3(0), controller.transform().position());
  // The run starts on index 1, so that marker gives no arrival. Index 4 is the closing copy of the
  // first marker.
  EXPECT_EQ((std::vector<int>{2, 3, 4}), arrivals);
  EXPECT_EQ(1, ended);
  // A further second shows that a stopped path neither repeats the end callback nor moves the
  // object.
  RunTo(4);
  EXPECT_EQ(1, ended);
  ExpectNear(Vec3(0), controller.transform().position());
}

TEST_F(SplineTest, OpenPathsNeedTwoMarkers) {
  // Both paths run in the same frames, which also shows that the one that cannot start doesn't
  // disturb the other.
  SplineController& two = MakeController(MakeMarkers({{0, 0, 0}, {0, 0, 8}}), false);
  SplineController& one = MakeController(MakeMarkers({{5, 0, 0}}), false);
  FirstFrame();
  EXPECT_EQ(4u, two.mSplineInterp->mNodes.size());
  RunTo(0.5f);
  ExpectNear(Vec3(0, 0, 4), two.transform().position(), 1e-3f);
  RunTo(1);
  EXPECT_EQ("Stopped", two.mSplineInterp->GetState());
  ExpectNear(Vec3(0, 0, 8), two.transform().position());

  EXPECT_EQ("Reset", one.mSplineInterp->GetState());
  // The controller catches the interpolator's error and logs it, so the frame goes on.
  EXPECT_TRUE(t.log().Contains("the path cannot run: Invalid number of points"));
}

TEST_F(SplineTest, ABreakHoldsTheObjectAtItsMarkerAndTheLeavingCallComesOnceAfterIt) {
  GameObject* root = MakeMarkers({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
  root->transform().GetChild(1)->gameObject().AddComponent<SplineNodeProperties>()->BreakTime = 2;
  SplineController& controller = MakeController(root, false);
  FirstFrame();
  SplineInterpolator& path = *controller.mSplineInterp;
  std::vector<int> leaving;
  path.mOnNodeLeavingCallback = [&](int index, const SplineNode&) { leaving.push_back(index); };
  EXPECT_EQ(4.0f, controller.GetDuration(controller.GetCurrentNodes()));  // (1 + 0) + (1 + 2) + (1 + 0) - 1

  RunTo(1);  // arrived: the object stays where the frame before left it, one frame's way short
  EXPECT_EQ((std::vector<int>{1}), leaving);
  const Vec3 held = controller.transform().position();
  // At about 4 units a second one frame covers 0.5 units, which the tolerance of 0.6 allows for.
  ExpectNear(Vec3(4, 0, 0), held, 0.6f);
  RunTo(2.875f);  // still within the break
  EXPECT_EQ(held, controller.transform().position());
  EXPECT_EQ((std::vector<int>{1}), leaving);
  // The break lasts from 1 s to 3 s, so this is the first frame after it.
  RunTo(3.125f);
  EXPECT_EQ((std::vector<int>{1, 2}), leaving);
  EXPECT_GT(controller.transform().position().x, 4.0f);
  RunTo(5);
  EXPECT_EQ("Stopped", path.GetState());
  // The last marker, index 3, is reached but not left, so it adds no call.
  EXPECT_EQ((std::vector<int>{1, 2}), leaving);
}

TEST_F(SplineTest, MarkersAreTakenInNameOrderAtAnyDepth) {
  GameObject* root = MakeMarkers({{2, 0, 0}, {10, 0, 0}}, {"Node2", "Node10"});
  GameObject* nested = t->CreateObject("Node1", &root->transform().GetChild(0)->gameObject());
  nested->transform().SetPosition(Vec3(1, 0, 0));
  SplineController& controller = MakeController(root, false);
  controller.AutoStart = false;
  FirstFrame();
  std::vector<std::string> names;
  // Each marker's x repeats the number in its name, so the points' x values show the order of the
  // names.
  for (const SplineNode& n : controller.GetCurrentNodes()) names.push_back(std::to_string(int(n.Point.x)));
  EXPECT_EQ((std::vector<std::string>{"1", "10", "2"}), names);

  // Letters compare without regard to case first, lower case wins a tie, a prefix comes before the
  // longer name, and digits compare as characters, so the 1 of Node10 precedes the 2 of Node2.
  const std::pair<const char*, const char*> ordered[] = {
      {"Node10", "Node2"}, {"apple", "Banana"}, {"node", "Node"}, {"Node", "Node1"}, {"A", "b"}};
  for (const auto& [first, second] : ordered) {
    EXPECT_TRUE(MarkerNameLess(first, second)) << first << " before " << second;
    EXPECT_FALSE(MarkerNameLess(second, first)) << second << " after " << first;
  }
}

TEST_F(SplineTest, ALoopWrapsToTheFirstSegmentWithoutAnArrivalCall) {
  SplineController& controller = MakeController(MakeMarkers({{0, 0, 0}, {6, 0, 0}}), true, eWrapMode::LOOP);
  FirstFrame();
  SplineInterpolator& path = *controller.mSplineInterp;
  EXPECT_EQ("Loop", path.GetState());
  std::vector<int> arrivals;
  path.mOnNodeArrivalCallback = [&](int index, const SplineNode&) { arrivals.push_back(index); };
  RunTo(2);  // round the closed path once: the wrap resets the time
  // Index 3, the closing copy, is missing: a loop wraps there without a call, whereas a single run
  // reports its closing copy.
  EXPECT_EQ((std::vector<int>{2}), arrivals);
  EXPECT_EQ(1, path.mCurrentIdx);
  EXPECT_NEAR(0.0f, path.mCurrentTime, 1e-6f);
  RunTo(3);
  EXPECT_EQ((std::vector<int>{2, 2}), arrivals);
  EXPECT_EQ("Loop", path.GetState());
}

TEST_F(SplineTest, RotationsTakeTheShorterArcAndTangentModeLooksAhead) {
  GameObject* root = MakeMarkers({{0, 0, 0}, {0, 0, 10}});
  root->transform().GetChild(0)->SetRotation(Yaw(170));
  root->transform().GetChild(1)->SetRotation(Yaw(-170));
  SplineController& controller = MakeController(root, false);
  FirstFrame();
  RunTo(0.5f);
  // The two yaws are 20 degrees apart through 180 and 340 the other way. The longer arc would be
  // at yaw 0 here, far outside the tolerance.
  ExpectSameRotation(Yaw(180), controller.transform().rotation(), 1e-3f);

  GameObject* bend = MakeMarkers({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  SplineController& ahead = MakeController(bend, false);
  ahead.OrientationMode = eOrientationMode::TANGENT;
  ahead.AutoStart = false;
  FirstFrame();
  // Started by hand because AutoStart is off. The nodes are read at once, before a frame moves
  // along them.
  ahead.FollowSpline();
  const std::vector<SplineNode>& nodes = ahead.mSplineInterp->mNodes;
  // Forward is +z, so looking along +x from the first marker is a yaw of 90, and the second
  // marker's view along +z is the identity.
  ExpectSameRotation(Yaw(90), nodes[1].Rot);  // first marker looks toward the second
  ExpectSameRotation(kIdentity, nodes[2].Rot);
  ExpectSameRotation(kIdentity, nodes[3].Rot);  // the open end keeps its own rotation
}

}  // namespace
}  // namespace game::test
