// Procedural poses: keyframe sampling, offsets from the parts' rest, cross-fades, layers and the sample mech.
#include <gtest/gtest.h>

#include "platform/anim/AnimFixture.h"

namespace ih::test {
namespace {

using PoseTest = AnimFixture;

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: for 90 degrees it is 0.707, whose arc cosine is 45. The absolute value is needed
// because q and -q are the same rotation, and the cap at 1 keeps rounding from turning acos into
// NaN.
float AngleBetween(const Quat& a, const Quat& b) {
  return glm::degrees(2 *
                      std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

struct SampleCase {
  bool smooth;
  float t;
  float expected;
};
void PrintTo(const SampleCase& c, std::ostream* os) {
  *os << (c.smooth ? "smooth at " : "linear at ") << c.t;
}

class TrackSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(TrackSampleTest, KeysInterpolateAndHoldBeyondTheEnds) {
  TrackDef track;
  track.smooth = GetParam().smooth;
  // Vec3(4) sets all three components alike, so reading y alone is enough to check the sample.
  track.keys = {{0.2f, Vec3(0)}, {0.6f, Vec3(4)}, {1.0f, Vec3(2)}};
  EXPECT_NEAR(GetParam().expected, track.Sample(GetParam().t).y, 1e-5f);
}

// At 0.3 the fraction is (0.3 - 0.2) / (0.6 - 0.2) = 0.25, which gives 0.25 * 4 = 1 when linear.
// Smooth keys bend it first: 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625, times 4 is 0.625. At 0.8 the
// value is halfway back from 4 to 2.
INSTANTIATE_TEST_SUITE_P(Keys, TrackSampleTest,
                         ::testing::Values(SampleCase{false, 0.0f, 0},      // before the first key
                                           SampleCase{false, 0.3f, 1},      // a quarter of the way
                                           SampleCase{true, 0.3f, 0.625f},  // eased in
                                           SampleCase{true, 0.4f, 2},       // halfway is halfway
                                           SampleCase{false, 0.8f, 3}, SampleCase{false, 1.0f, 2}));

TEST_F(PoseTest, TracksOffsetChildPartsFromTheirRestPose) {
  WriteMachine("Swing", R"({"layers": [{"states": [{"name": "Swing", "length": 1, "pose": [
    {"part": "Body/ArmL", "property": "localRotation",
     "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [90, 0, 0]}]},
    {"part": "Body/ArmL", "property": "localPosition",
     "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, -1, 0]}]},
    {"part": "LegL", "property": "localScale", "keys": [{"t": 0, "v": [2, 1, 1]}]},
    {"part": "Body/Tail", "property": "localRotation", "keys": [{"t": 0, "v": [0, 45, 0]}]}]}]}]})");
  GameObject* mech = MakeModel();
  Transform& arm = PartOf(mech, "Body/ArmL");
  Transform& leg = PartOf(mech, "LegL");
  const Quat restRotation = EulerDegrees(0, 30, 0);
  const Vec3 restPosition = arm.localPosition();
  // The rest pose has to be in place before the animator is added, because the tracks are measured
  // from it.
  arm.SetLocalRotation(restRotation);
  leg.SetLocalScale(Vec3(1, 3, 1));

  AddAnimator(mech, "Swing");
  Seconds(0.5f);
  // Half of the 90 degrees has passed after 0.5 s. The offset is multiplied on the right, so it
  // turns about the axes of the part as it rests; the other order would give a different rotation.
  EXPECT_LT(AngleBetween(restRotation * EulerDegrees(45, 0, 0), arm.localRotation()), 0.5f);
  EXPECT_NEAR(restPosition.y - 0.5f, arm.localPosition().y, 0.01f);
  // Scale offsets multiply by component: (1, 3, 1) times (2, 1, 1) is (2, 3, 1).
  EXPECT_EQ(Vec3(2, 3, 1), leg.localScale());
  // A track whose part is missing is reported once and skipped, while the other tracks of the
  // state go on working.
  EXPECT_EQ(1, log().Count("no part 'Body/Tail' below the object"));

  Seconds(2);  // a state that plays once holds its last pose
  EXPECT_LT(AngleBetween(restRotation * EulerDegrees(90, 0, 0), arm.localRotation()), 0.5f);
}

TEST_F(PoseTest, TransitionCrossFadesThePose) {
  WriteMachine("Fade", R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "layers": [{"states": [
      {"name": "A", "length": 1, "loop": true,
       "transitions": [{"to": "B", "blend": 0.4, "conditions": [{"param": "Go", "mode": "If"}]}]},
      {"name": "B", "length": 1, "loop": true,
       "pose": [{"part": "Body/ArmR", "property": "localPosition",
                 "keys": [{"t": 0, "v": [1, 0, 0]}]}]}]}]})");
  GameObject* mech = MakeModel();
  Transform& arm = PartOf(mech, "Body/ArmR");
  const float rest = arm.localPosition().x;
  Animator* a = Start("Fade", mech);
  a->SetBool("Go", true);
  Seconds(0.2f);
  // The target counts as the current state from the start of the blend, not from its end.
  EXPECT_EQ("B", a->CurrentStateName());
  EXPECT_TRUE(a->IsInTransition());
  // After 0.2 s of a 0.4 s blend both states weigh half. A has no track for this arm, so it
  // contributes the rest position, and half of B's offset of 1 remains.
  EXPECT_NEAR(rest + 0.5f, arm.localPosition().x, 0.03f);
  Seconds(0.3f);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_NEAR(rest + 1, arm.localPosition().x, 1e-5f);
}

struct LayerCase {
  const char* blending;
  float weight;
  float expectedDegrees;
};
void PrintTo(const LayerCase& c, std::ostream* os) {
  *os << c.blending << " " << c.weight;
}

// Needs the animation fixture and a parameter at once, so it takes the parameter interface rather
// than TestWithParam, which would bring in a second Test base.
class LayerTest : public AnimFixture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTest, UpperLayerBlendsOverTheBaseByItsWeight) {
  // The capital X stands for the angle and must not occur anywhere else in this text, since it is
  // swapped for 40 in the base layer and 80 in the upper one.
  const std::string track =
      R"({"part": "Body/ArmL", "property": "localRotation", "keys": [{"t": 0, "v": [X, 0, 0]}]})";
  WriteMachine("Layers", std::string(R"({"layers": [
    {"states": [{"name": "Base", "length": 1, "pose": [)") +
                             Replace(track, "X", "40") + R"(]}]},
    {"name": "Arms", "weight": 1, "blending": ")" +
                             GetParam().blending + R"(",
     "states": [{"name": "Wave", "length": 1, "pose": [)" +
                             Replace(track, "X", "80") + R"(]}]}]})");
  GameObject* mech = MakeModel();
  Animator* a = Start("Layers", mech);
  ASSERT_EQ(1, a->GetLayerIndex("Arms"));
  // Replaces the weight of 1 from the file; the frame that follows writes the pose with the new
  // weight.
  a->SetLayerWeight(1, GetParam().weight);
  Frames(1);
  EXPECT_LT(
      AngleBetween(EulerDegrees(GetParam().expectedDegrees, 0, 0), PartOf(mech, "Body/ArmL").localRotation()),
      0.01f);
  EXPECT_EQ("Wave", a->CurrentStateName(1));
}

// Override moves from the base towards the upper layer: 40 + (80 - 40) * 0.5 = 60. Additive puts
// the weighted offset on top: 40 + 80 * 0.5 = 80. The angles can be added like this because every
// rotation is about x.
INSTANTIATE_TEST_SUITE_P(Blending, LayerTest,
                         ::testing::Values(LayerCase{"override", 0.5f, 60}, LayerCase{"override", 1, 80},
                                           LayerCase{"override", 0, 40}, LayerCase{"additive", 0.5f, 80}));

// The sample mech's machine loads, its parameters lead through every state, and each state visibly moves
// the model.
TEST_F(PoseTest, SampleMechWalksStrikesLeapsAndDies) {
  GameObject* mech = MakeModel();
  const char* parts[] = {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "LegL", "LegR"};
  // Taken before the animator starts, as afterwards the parts no longer stand at rest.
  std::vector<std::pair<Vec3, Quat>> rest;
  for (const char* p : parts)
    rest.emplace_back(PartOf(mech, p).localPosition(), PartOf(mech, p).localRotation());
  auto movement = [&] {  // the largest departure from rest, in degrees or centimetres
    float most = 0;
    for (size_t i = 0; i < std::size(parts); ++i) {
      const Transform& t = PartOf(mech, parts[i]);
      // Scaling lengths by 100 puts them in the same range as degrees, so one threshold serves
      // both: a shift of 0.2 counts as much as a turn of 20 degrees.
      most = std::max({most, AngleBetween(rest[i].second, t.localRotation()),
                       glm::length(t.localPosition() - rest[i].first) * 100});
    }
    return most;
  };

  Animator* a = Start("SampleMech", mech);
  // If the machine did not load, the first log line is shown as the reason, and the test stops
  // before it uses the animator.
  ASSERT_NE(nullptr, a->machine()) << (log().lines.empty() ? "" : log().lines[0]);
  Seconds(0.5f);
  EXPECT_EQ("Idle", a->CurrentStateName());
  EXPECT_GT(movement(), 3);

  a->SetFloat("Speed", 2);
  Seconds(0.5f);
  EXPECT_EQ("Walk", a->CurrentStateName());
  EXPECT_GT(movement(), 20);

  a->SetTrigger("Attack");
  Seconds(0.2f);  // the arm is raised high
  EXPECT_EQ("Strike", a->CurrentStateName());
  EXPECT_GT(movement(), 60);
  // Lowered while the strike still plays; with Speed left at 2 the machine would go on from Idle
  // to Walk.
  a->SetFloat("Speed", 0);
  Seconds(0.8f);
  EXPECT_EQ("Idle", a->CurrentStateName());

  // Must come before the leap, since a grounded mech drops back to Idle, as the step with Grounded
  // set to true shows.
  a->SetBool("Grounded", false);
  a->SetTrigger("Leap");
  Seconds(0.4f);
  EXPECT_EQ("Leap", a->CurrentStateName());
  EXPECT_GT(movement(), 60);
  Seconds(1.5f);
  EXPECT_EQ("Leap", a->CurrentStateName()) << "holds until grounded";
  a->SetBool("Grounded", true);
  Frames(1);
  EXPECT_EQ("Idle", a->CurrentStateName());

  a->SetBool("IsAlive", false);
  Seconds(1.5f);
  EXPECT_EQ("Die", a->CurrentStateName());
  EXPECT_GT(movement(), 60);
  EXPECT_FALSE(a->GetBool("IsCrouching"));
  EXPECT_FALSE(a->GetBool("IsStrafing"));
}

}  // namespace
}  // namespace ih::test

namespace ih::test {
namespace {

// A pose that holds still leaves its parts (and what hangs below them) untouched frame after frame, yet a
// part that other code moved meanwhile gets the pose back on the next frame.
TEST_F(AnimFixture, AStillPoseIsNotRewrittenButStillHoldsAgainstOtherWriters) {
  // Single keys give the same pose at every time, while the loop keeps the state running.
  WriteMachine("Hold", R"({"layers": [{"states": [{"name": "Hold", "length": 1, "loop": true, "pose": [
    {"part": "Body/ArmL", "property": "localRotation", "keys": [{"t": 0, "v": [30, 0, 0]}]},
    {"part": "Body/ArmL", "property": "localPosition", "keys": [{"t": 0, "v": [0, 0.5, 0]}]}]}]}]})");
  GameObject* mech = MakeModel();
  Transform& arm = PartOf(mech, "Body/ArmL");
  const Vec3 rest = arm.localPosition();
  AddAnimator(mech, "Hold");
  Seconds(0.1f);
  const Quat held = arm.localRotation();
  EXPECT_LT(AngleBetween(EulerDegrees(30, 0, 0), held), 0.01f);
  // Read only after the first frames have written the pose, so any later change of the number
  // means a needless write.
  const uint32_t version = arm.version();
  Seconds(0.5f);
  EXPECT_EQ(version, arm.version()) << "an unchanged pose marked the part as moved";

  arm.SetLocalRotation(EulerDegrees(0, 90, 0));
  arm.SetLocalPosition(Vec3(5));
  Seconds(1.0f / 60);
  EXPECT_EQ(held, arm.localRotation());
  // The offset is added to the rest position from the start, not to the 5 that other code has just
  // written.
  EXPECT_EQ(rest + Vec3(0, 0.5f, 0), arm.localPosition());
}

// Far from the player nobody sees a pose change from one frame to the next: it is written every fourth
// frame, while the machine's time runs on every frame; once the player comes near, every frame again.
TEST_F(AnimFixture, FarFromThePlayerThePoseIsWrittenEveryFourthFrame) {
  WriteMachine("Sway", R"({"layers": [{"states": [{"name": "Sway", "length": 1, "loop": true, "pose": [
    {"part": "Body/ArmL", "property": "localPosition",
     "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 1, 0]}]}]}]}]})");
  GameObject* player = rt().CreateObject("Pilot");
  player->SetTag("Player");
  GameObject* near = MakeModel("Near");
  GameObject* far = MakeModel("Far");
  far->transform().SetPosition(Vec3(30, 0, 0));
  Animator* nearAnimator = AddAnimator(near, "Sway");
  Animator* farAnimator = AddAnimator(far, "Sway");
  // Lets both animators get going before their frames are counted.
  Frames(8);
  const auto posesIn = [&](GameObject* model, int frames) {
    int poses = 0;
    for (int i = 0; i < frames; ++i) {
      const Vec3 before = PartOf(model, "Body/ArmL").localPosition();
      Frames(1);
      // The track rises steadily, so each written pose differs from the one before and an
      // unchanged position means that no pose was written.
      if (PartOf(model, "Body/ArmL").localPosition() != before) ++poses;
    }
    return poses;
  };
  EXPECT_EQ(8, posesIn(near, 8));
  // Any eight frames in a row hold two writes at one in four, wherever the cycle happens to stand.
  EXPECT_EQ(2, posesIn(far, 8));
  EXPECT_DOUBLE_EQ(nearAnimator->NormalizedTime(), farAnimator->NormalizedTime());

  player->transform().SetPosition(Vec3(25, 0, 0));
  // One full turn of the four-frame cycle, so the far animator has had a pose update with the
  // player only 5 units away.
  Frames(4);
  EXPECT_EQ(8, posesIn(far, 8));
}

}  // namespace
}  // namespace ih::test
