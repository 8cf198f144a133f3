// The four mech templates: each loads cleanly, carries the player's components with its own tuning, and
// its state machine moves its parts through the states the controller asks for.
#include <set>
#include <tuple>

#include "KitFixture.h"

namespace ih::test {
namespace {

// The tests load each mech template onto a floor, switch off its MeleeInput and drive its
// controller directly, then compare the animator's state name with the action asked for. JointPose
// and Difference show that the walk really moves joints and does not merely change a state name. A
// second test reads the null audio device to find out which clips were played.
class PlayerMechTest : public KitFixture {
 protected:
  PlayerMechTest() { Floor(); }
};

// Local rotations of every joint below `root`, in hierarchy order.
std::vector<Quat> JointPose(const GameObject& root) {
  // Walks the hierarchy with an explicit stack, the root's own rotation first. The order depends
  // only on the hierarchy, so equal indices in two poses of one mech mean the same joint.
  std::vector<Quat> pose;
  std::vector<const Transform*> open{&root.transform()};
  while (!open.empty()) {
    const Transform* t = open.back();
    open.pop_back();
    pose.push_back(t->localRotation());
    for (const Transform* child : t->children()) open.push_back(child);
  }
  return pose;
}

// The largest change of any one joint, 0 when nothing moved. The absolute value is needed because
// q and -q are the same rotation. A turn of 9 degrees gives 1 - cos(4.5°), about 0.003. Entries
// beyond the shorter pose are ignored.
float Difference(const std::vector<Quat>& a, const std::vector<Quat>& b) {
  float most = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    most = std::max(most, 1 - std::abs(glm::dot(a[i], b[i])));
  return most;
}

TEST_F(PlayerMechTest, EachMechLoadsWithItsOwnTuningAndAnimatesWhatItDoes) {
  std::set<std::tuple<float, int, float>> tunings;
  // Stepped by 4.5 before use, so the mechs stand apart at -4.5, 0, 4.5 and 9.
  float x = -9;
  for (const char* name : {"Mech_Howler", "Mech_Brute", "Mech_Stalker", "Mech_Titan"}) {
    SCOPED_TRACE(name);
    // Cleared for each mech, so that the empty-log check below speaks for this one alone.
    t.log().lines.clear();
    GameObject* mech = Mech(name, {x += 4.5f, 0, 0});
    ASSERT_NE(mech, nullptr);
    EXPECT_TRUE(mech->CompareTag("Player"));
    auto* controller = mech->GetComponent<ThirdPersonController>();
    auto* animator = mech->GetComponent<Animator>();
    ASSERT_TRUE(controller && animator && mech->GetComponent<MeleeInput>());
    mech->GetComponent<MeleeInput>()->SetEnabled(false);
    tunings.insert({controller->walkSpeed, controller->maxHealth, controller->lightDamage});
    Seconds(0.3f);
    ASSERT_NE(animator->machine(), nullptr);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(t.log().lines.empty()) << t.log().lines.front();  // every track finds its part
    EXPECT_TRUE(controller->isGrounded());
    const std::vector<Quat> rest = JointPose(*mech);

    controller->Move({0, 0, 1}, false);
    Seconds(0.6f);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    EXPECT_GT(Difference(rest, JointPose(*mech)), 0.003f) << "a joint turned by 9 degrees or more";
    controller->Move({0, 0, 1}, true);
    Seconds(0.6f);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    controller->Move(Vec3(0), false);
    Seconds(0.8f);

    const std::pair<void (ThirdPersonController::*)(), const char*> actions[] = {
        {&ThirdPersonController::LightStrike, "Light1"},
        {&ThirdPersonController::HeavyStrike, "Heavy"},
        {&ThirdPersonController::Jump, "Jump"},
    };
    for (const auto& [act, state] : actions) {
      (controller->*act)();
      Seconds(0.1f);
      EXPECT_EQ(animator->CurrentStateName(), state);
      // Lets the action run out, so the next one starts from standing.
      Seconds(2);
    }
    controller->ToggleCrouch();
    Seconds(0.4f);
    EXPECT_EQ(animator->CurrentStateName(), "CrouchIdle");
    // The second toggle stands it up again, so that aiming is not mixed with crouching.
    controller->ToggleCrouch();
    controller->SetStrafe(true);
    Seconds(0.4f);
    EXPECT_EQ(animator->CurrentStateName(), "AimIdle");
    controller->TakeDamage(1, mech->transform().position() + kForward);
    Seconds(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    Seconds(0.5f);
    controller->TakeDamage(1, Vec3(0));  // a hit and the killing blow in one frame: it falls, once
    controller->TakeDamage(1e6f, Vec3(0));
    int otherStates = 0;
    for (int frame = 0; frame < 90; ++frame) {
      t.Frames(1);
      // Counts frames in any other state from the very first one, so neither a flash of Hit nor a
      // return from Die goes unnoticed.
      otherStates += animator->CurrentStateName() != "Die";
    }
    EXPECT_EQ(otherStates, 0);
  }
  // The set merges equal entries, so two mechs sharing all three values would leave fewer than
  // four.
  EXPECT_EQ(tunings.size(), 4u) << "each mech plays differently";
}

TEST_F(PlayerMechTest, FootstepsAndBlowsAreHeard) {
  GameObject* mech = Mech("Mech_Howler");
  mech->GetComponent<MeleeInput>()->SetEnabled(false);
  auto* controller = mech->GetComponent<ThirdPersonController>();
  Seconds(0.3f);
  NullAudioDevice* sound = audio->nullDevice();
  ASSERT_NE(sound, nullptr);
  // Drops whatever sounded while the mech was loading and settling.
  sound->ClearPlayed();
  controller->Move({0, 0, 1}, false);
  Seconds(2);
  controller->Move(Vec3(0), false);
  Seconds(0.5f);
  controller->LightStrike();
  Seconds(0.1f);
  controller->TakeDamage(5, Vec3(0));
  Seconds(0.1f);
  // A multiset keeps repeats, so one blow that played its swing twice would be caught.
  std::multiset<std::string> heard;
  for (const PlayedSound& s : sound->played()) heard.insert(s.clip);
  EXPECT_GE(heard.count("footstep"), 3u);
  EXPECT_EQ(heard.count("swing"), 1u);
  EXPECT_EQ(heard.count("hurt"), 1u);
}

}  // namespace
}  // namespace ih::test
