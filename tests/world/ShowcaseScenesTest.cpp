// The two showcase scenes as the game loads them: the mech showcase's wiring and a leap over its wall that
// lands on the mark 40 units on, and the creature demonstration run by itself to its end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Game.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/RerazuroCameraZoom.h"
#include "player/RerazuroMechAnimator.h"
#include "player/RerazuroMechDemoGUI.h"
#include "player/RerazuroMechMaterialChanger.h"
#include "support/TestRuntime.h"
#include "world/DummyController.h"
#include "world/SceneControllerScript.h"
#include "world/SlowMotion.h"
#include "world/StuntsActivation.h"
#include "world/TyrannosaurusController.h"

namespace game::test {
namespace {

using namespace ih;

// GoogleTest builds a new fixture for every test, so each one starts with its own runtime, input,
// physics and settings store, and nothing a scene leaves behind reaches the next test.
class ShowcaseScenesTest : public ::testing::Test {
 protected:
  ShowcaseScenesTest() {
    // The comma expression runs the registration and yields true, and the static runs it just once
    // per process however many fixtures are built.
    static const bool once = (RegisterAllTypes(), true);
    (void)once;
    // Member initializers run before this body, so the input and physics services are already
    // added when the settings store joins them.
    t->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>("")));
  }
  // Returns the first object with that name. A missing name is recorded as a non-fatal failure and
  // a shared placeholder is returned, so callers always get a valid reference and the test carries
  // on.
  GameObject& Named(const std::string& name) {
    for (GameObject* obj : t->objects())
      if (obj->name() == name) return *obj;
    ADD_FAILURE() << "no object named " << name;
    static GameObject none("none");
    return none;
  }
  template <class T>
  T* Find() {
    return t->FindObjectOfType<T>();
  }

  // Must stay declared above input and physics: members are initialized in declaration order, and
  // both of those initializers call through t.
  ih::test::TestRuntime t;
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
  PhysicsWorld& physics = t->AddService(std::make_unique<PhysicsWorld>());
};

TEST_F(ShowcaseScenesTest, TheShowcaseMechLeapsItsWallAndLandsOnTheMark) {
  ASSERT_TRUE(t->LoadSceneNow("Showcase")) << t.log().lines.back();
  RerazuroMechAnimator* mech = Find<RerazuroMechAnimator>();
  ASSERT_NE(nullptr, mech);
  ASSERT_NE(nullptr, mech->MechAnimator.get());
  RerazuroMechDemoGUI* overlay = Find<RerazuroMechDemoGUI>();
  EXPECT_EQ(mech, overlay->wolfAnimator.get());
  EXPECT_EQ(Find<RerazuroCameraZoom>(), overlay->cameraZoomScript.get());
  EXPECT_EQ("z", Find<SlowMotion>()->slowMotionKey);  // Q strafes the mech
  EXPECT_NE(nullptr, mech->gameObject().GetComponent<StuntsActivation>());
  RerazuroMechMaterialChanger* skins = mech->gameObject().GetComponent<RerazuroMechMaterialChanger>();
  t.Frames(30);
  EXPECT_GE(skins->BodyRenderers.size(), 12u);
  EXPECT_TRUE(mech->Grounded);
  EXPECT_NEAR(1.3f, mech->distToGround, 1e-3f);

  std::string error;
  // Script times are absolute input frames, not offsets from this call. After the 30 settling
  // frames above, frame 31 is the next to come.
  input.SetScript(*InputScript::Parse("31 down space\n33 up space\n", "leap.txt", error));
  const float wall = Named("Leap Wall").transform().position().z;
  // One counter serves both loops: the leap has to begin within about 120 frames, and the flight
  // then gets what is left of 600.
  int frames = 0;
  while (!mech->leapPerformed && frames++ < 120) t.Frames(1);
  ASSERT_TRUE(mech->leapPerformed);
  // Sampled on the frame the leap is first reported, so the distance checked below excludes the
  // time spent waiting for it.
  const Vec3 launch = mech->transform().position();
  EXPECT_NEAR(20.43f, glm::length(mech->mechRigidbody->velocity()), 0.05f);
  float highest = 0;
  while (mech->DoingLeap && frames++ < 600) {
    t.Frames(1);
    highest = std::max(highest, mech->transform().position().y);
  }
  // The loop also ends when the frame budget runs out, and a position taken in mid-air would make
  // the landing checks meaningless.
  ASSERT_FALSE(mech->DoingLeap);
  const Vec3 landing = mech->transform().position();
  EXPECT_NEAR(40.0f, landing.z - launch.z, 1.0f);
  EXPECT_NEAR(0.0f, landing.x, 0.1f);
  EXPECT_GT(landing.z, wall);
  EXPECT_GT(highest, 6.0f);  // well over the 2.7 of the wall
  const Vec3 mark = Named("Landing Mark").transform().position();
  // Height is dropped and only ground distance counts. A radius of 4 is the circle that fits
  // inside the square, so it is stricter at the corners: an offset of (3.5, 3.5) is about 4.95
  // away and fails.
  EXPECT_LT(glm::length(Vec3(landing.x - mark.x, 0, landing.z - mark.z)), 4.0f);  // inside the 8 x 8 mark
}

TEST_F(ShowcaseScenesTest, TheMechSetsOffTheShowcaseStunts) {
  ASSERT_TRUE(t->LoadSceneNow("Showcase")) << t.log().lines.back();
  RerazuroMechAnimator* mech = Find<RerazuroMechAnimator>();
  t.Frames(10);
  struct Stunt {
    const char* target;
    Vec3 from;  // where the mech starts, walking along +z into it
    std::function<bool()> happened;
  };
  GameObject& balloon = Named("Wind balloon");
  const float balloonY = balloon.transform().position().y;
  Animator* arm = Named("Gate Arm").GetComponent<Animator>();
  // The arm has to start disabled, or the plate's check below would pass without the mech touching
  // anything.
  EXPECT_FALSE(arm->enabled());
  // The plank is looked up by name on every call because success means it is gone; the other two
  // watch objects that stay.
  const Stunt stunts[] = {
      {"wood plank 3", Vec3(15.2f, 1.3f, 2), [&] { return !t->Find("wood plank 3"); }},
      {"Wind balloon", Vec3(-5, 1.3f, 5), [&] { return balloon.transform().position().y > balloonY + 0.5f; }},
      {"Gate Plate", Vec3(-6, 1.4f, 26), [&] { return arm->enabled(); }},
  };
  for (const Stunt& stunt : stunts) {
    SCOPED_TRACE(stunt.target);
    // Clears the speed left from the previous stunt, which would otherwise carry the mech off its
    // new starting point.
    mech->mechRigidbody->SetVelocity(Vec3(0));
    mech->transform().SetPosition(stunt.from);
    t.Frames(2);
    std::string error;
    // Frames keep counting across stunts, so the key times are built from the current one: at
    // frame 12, w goes down on 13 and up on 253.
    const int64_t now = input.frame() + 1;
    input.SetScript(*InputScript::Parse(
        std::to_string(now) + " down w\n" + std::to_string(now + 240) + " up w\n", "walk.txt", error));
    int frames = 0;
    while (!stunt.happened() && frames++ < 300) t.Frames(1);
    EXPECT_TRUE(stunt.happened());
    t.Frames(1);
  }
}

TEST_F(ShowcaseScenesTest, TheDemonstrationRunsByItselfToItsEnd) {
  ASSERT_TRUE(t->LoadSceneNow("Demo")) << t.log().lines.back();
  TyrannosaurusController* creature = Find<TyrannosaurusController>();
  SceneControllerScript* scene = Find<SceneControllerScript>();
  ASSERT_NE(nullptr, creature);
  GameObject* camera = t->FindWithTag("MainCamera");
  // The order matters: an entry is looked for only once the one before it has been found, and next
  // advances by at most one per frame.
  const char* story[] = {"Camera path Stopped", "Door open", "Dummy blown up",
                         "The creature caught a dangerous dummy", "The creature is down"};
  size_t next = 0;
  float seconds = 0;
  for (; seconds < 60 && next < std::size(story); seconds += 1.0f / 30) {
    t.Frames(1, 1.0f / 30);
    if (t.log().Contains(story[next])) ++next;
    // Holds from the frame the camera path stops until the door opens; during that stretch the
    // camera must be a child of the creature.
    if (next == 1) {
      EXPECT_EQ(&creature->transform(), camera->transform().parent());
    }
  }
  // The clamp keeps the index inside the array even when next has reached its size.
  ASSERT_EQ(std::size(story), next) << "stuck before: " << story[std::min(next, std::size(story) - 1)];
  // Simulated time, not wall-clock time: 40 seconds is 1200 steps of 1/30.
  EXPECT_LT(seconds, 40.0f);
  EXPECT_EQ(SceneState::Motion, scene->currentSceneState);
  EXPECT_EQ(State::Dead, creature->curState);
  EXPECT_GE(t.log().Count("Dummy blown up"), 3);
  const float yaw = camera->transform().eulerAngles().y;
  t.Frames(30, 1.0f / 30);
  EXPECT_GT(std::abs(camera->transform().eulerAngles().y - yaw), 4.0f);  // circling the fallen creature

  // The scene comes to rest: the spawner sends no more dummies after the creature is down.
  EXPECT_TRUE(t.log().Contains("The spawners stop: the demonstration is over"));
  const auto dummies = [&] {
    int n = 0;
    for (const GameObject* obj : t->objects()) n += obj->GetComponent<DummyController>() != nullptr;
    return n;
  };
  // Dummies may still be standing when the creature falls, so the check compares against this
  // count, not zero, and allows it to shrink.
  const int left = dummies();
  t.Seconds(12, 1.0f / 30);  // three of the spawner's four-second rounds
  EXPECT_LE(dummies(), left);
}

}  // namespace
}  // namespace game::test
