// The creature demonstration's pieces on a test track: the scene controller and the door, the creature's
// drive, checks and states, and the dummies it makes run, catches and blows up.
#include <gtest/gtest.h>

#include <string>

#include "Game.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestRuntime.h"
#include "world/DoorScript.h"
#include "world/DummyController.h"
#include "world/SceneControllerScript.h"
#include "world/Spawner.h"
#include "world/SplineInterpolator.h"
#include "world/TyrannosaurusController.h"

namespace game::test {
namespace {

using namespace ih;

// The same step as the default `dt` of TestRuntime::Frames, which the tests rely on when they pass
// only a count. `Until` turns frames into seconds with it, so the two must change together.
constexpr float kFrame = 1.0f / 60;

// Judges the length of a difference, not each component, so one small tolerance covers rounding in
// all three axes.
void ExpectNearZero(Vec3 v) {
  EXPECT_NEAR(0.0f, glm::length(v), 1e-4f);
}

// Builds the same stage for each test, with the scene not yet in Motion: the creature stands at
// the origin facing +z until `Go` or the door starts it. The raw pointers below refer to objects
// made through `t` and own nothing.
class CreatureTest : public ::testing::Test {
 protected:
  CreatureTest() {
    // The comma expression runs the registration once per process, at the first fixture, before a
    // template is instantiated by name.
    static const bool once = (RegisterAllTypes(), true);
    (void)once;
    t->AddService(std::make_unique<PhysicsWorld>());
    // Centred at z = 50 and 200 long, the ground reaches from z = -50 to 150, so the creature
    // still has floor under it when the wall test puts it back at z = -20.
    GameObject* ground = Box("Ground", Vec3(0, -0.5f, 50), Vec3(60, 1, 200));
    (void)ground;
    camera = t->CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(Vec3(8, 8, -5));
    path = camera->AddComponent<SplineInterpolator>();
    GameObject* controllerObject = t->CreateObject("Scene Controller");
    controllerObject->SetTag("GameController");
    scene = controllerObject->AddComponent<SceneControllerScript>();
    rex = t->Instantiate(TemplateRef{"Tyrannosaurus"}, Vec3(0), kIdentity);
    creature = rex->GetComponent<TyrannosaurusController>();
    animator = rex->GetComponent<Animator>();
    t.Frames(2);
  }

  // The size is given through the object's scale; the collider keeps its own default size. Without
  // `tag` the object keeps the tag it was created with.
  GameObject* Box(const std::string& name, Vec3 at, Vec3 size, const char* tag = nullptr,
                  bool trigger = false) {
    GameObject* obj = t->CreateObject(name);
    obj->transform().SetPosition(at);
    obj->transform().SetLocalScale(size);
    obj->AddComponent<BoxCollider>()->SetTrigger(trigger);
    if (tag) obj->SetTag(tag);
    return obj;
  }
  // `canWalk` is set between the instantiation and the first frame, so no frame runs with the
  // template's value. The call itself advances the whole scene by one frame.
  DummyController* Dummy(Vec3 at, bool canWalk = true, const char* templ = "Dummy") {
    GameObject* obj = t->Instantiate(TemplateRef{templ}, at, kIdentity);
    auto* dummy = obj->GetComponent<DummyController>();
    dummy->canWalk = canWalk;
    t.Frames(1);
    return dummy;
  }
  // Skips the camera path and the door, which the door test goes through instead.
  void Go() { scene->currentSceneState = SceneState::Motion; }
  // Runs frames until `done` holds (at most `seconds`); the seconds it took.
  template <class F>
  float Until(F done, float seconds = 20) {
    // `done` is checked before the first frame, so a condition that already holds costs 0 seconds.
    // It is called once more after the loop and must therefore bear repeating. A timeout fails the
    // test but doesn't end it: the lines after the call still run.
    int frames = 0;
    while (!done() && frames * kFrame < seconds) {
      t.Frames(1);
      ++frames;
    }
    EXPECT_TRUE(done()) << "not reached in " << seconds << " s";
    return frames * kFrame;
  }
  Vec3 Velocity() { return rex->GetComponent<Rigidbody>()->velocity(); }

  ih::test::TestRuntime t;
  GameObject* camera = nullptr;
  SplineInterpolator* path = nullptr;
  SceneControllerScript* scene = nullptr;
  GameObject* rex = nullptr;
  TyrannosaurusController* creature = nullptr;
  Animator* animator = nullptr;
};

TEST_F(CreatureTest, NothingMovesUntilTheDemonstrationRunsThenTheCreatureWalksAndRunsAfterTheRunCheckpoint) {
  DummyController* dummy = Dummy(Vec3(0, 0, 60));
  Box("CheckPoint_Run", Vec3(0, 2, 8), Vec3(14, 4, 1), "checkPoint", true);
  // Two seconds without `Go`: long enough for a walk of 2 units a second to show as 4 units.
  t.Frames(120);
  EXPECT_NEAR(0.0f, rex->transform().position().z, 1e-2f);
  EXPECT_EQ(Vec3(0, 0, 60), dummy->transform().position());
  EXPECT_EQ(0.0f, animator->GetFloat("Vert"));

  Go();
  t.Frames(60);  // "Vert" rises by the step to the walk's 0.5: 2 units a second
  EXPECT_NEAR(0.5f, animator->GetFloat("Vert"), 1e-4f);
  EXPECT_NEAR(2.0f, Velocity().z, 0.1f);              // less the ground's friction in the step
  EXPECT_GT(dummy->transform().position().z, 60.0f);  // the dummy walks its half gait
  Until([&] { return creature->isRun; });
  t.Frames(60);
  // Speed doesn't grow in proportion to "Vert": 0.5 gives 2 units a second, 1 gives 8.
  EXPECT_NEAR(1.0f, animator->GetFloat("Vert"), 1e-4f);
  EXPECT_NEAR(8.0f, Velocity().z, 0.1f);
}

TEST_F(CreatureTest, DummiesAheadRunAreCaughtIntoTheHeadAndBlownUpAfterOneSecondAndAHalfTenth) {
  Box("CheckPoint_Run", Vec3(0, 2, 5), Vec3(14, 4, 1), "checkPoint", true);  // faster than a running dummy
  // Starts 24 ahead, outside the 20.5 checked below, so the creature has to close in before this
  // dummy runs.
  DummyController* runner = Dummy(Vec3(0, 0, 24));
  DummyController* stander = Dummy(Vec3(0.4f, 0, 40), false);
  Go();
  Until([&] { return runner->state == DummyState::Run; });
  EXPECT_LE(runner->transform().position().z - rex->transform().position().z, 20.5f);
  Until([&] { return creature->Attack; });
  Until([&] { return runner->m_Parent.get() != nullptr; });
  EXPECT_EQ("head", runner->m_Parent->name());
  EXPECT_EQ(DummyState::Idle, runner->state);
  ExpectNearZero(runner->transform().localPosition() - DummyController::kHeldPosition);
  // Fetched while the dummy is still held; after the blow-up the test looks only at the blast and
  // no longer at `runner`.
  GameObject* blast = runner->explosion.get();
  const float heldFor = Until([&] { return t.log().Count("Dummy blown up") == 1; }, 3);
  // With steps of 1/60 s the tolerance admits 65 to 68 frames (1.083 to 1.133 s).
  EXPECT_NEAR(1.11f, heldFor, 0.03f);
  EXPECT_TRUE(blast->activeSelf());
  EXPECT_EQ("head", blast->transform().parent()->gameObject().name());
  EXPECT_FALSE(creature->Attack);
  EXPECT_EQ(DummyState::Idle, stander->state);  // it never ran, however near the creature came
  // The log count is cumulative, so 2 means the standing dummy has followed the first.
  Until([&] { return t.log().Count("Dummy blown up") == 2; });
}

TEST_F(CreatureTest, ADangerousDummyIsAttackedOnlyCloseAndKillsTheCreatureAndTheCameraCirclesIt) {
  DummyController* danger = Dummy(Vec3(0, 0, 12), false, "DangerousDummy");
  Go();
  float gap = 0;  // from the creature to the dummy, in the frame before the attack
  Until([&] {
    // Frozen once `Attack` is set, so the extra call `Until` makes at its end can't overwrite the
    // gap.
    if (!creature->Attack) gap = danger->transform().position().z - rex->transform().position().z;
    return creature->Attack;
  });
  EXPECT_EQ(DummyState::Idle, danger->state);  // never made to run
  // Attacked within 2.2 of the sweep: the sphere's 0.3 and the dummy's 0.35 more between the centres.
  EXPECT_LT(gap, 2.2f + 0.3f + 0.35f + 0.05f);
  // The centres are 2.85 apart at the limit. A walk of 2 units a second covers 0.033 a frame, so
  // the gap one frame earlier may lie slightly above that; the window is 2.75 to 2.90.
  EXPECT_GT(gap, 2.2f + 0.3f + 0.35f - 0.1f);
  Until([&] { return creature->curState == State::Dead; }, 3);
  EXPECT_EQ(0.0f, animator->GetFloat("Vert"));
  // Death comes in two steps: the state changes first, and the animator's flag follows within the
  // next 2 seconds.
  EXPECT_FALSE(animator->GetBool("isDie"));
  Until([&] { return animator->GetBool("isDie"); }, 2);
  EXPECT_EQ(-6.0f, creature->m_CameraSpeedRotation);
  const Vec3 from = camera->transform().position() - rex->transform().position();
  t.Frames(60);
  const Vec3 to = camera->transform().position() - rex->transform().position();
  // Signed turn about the y axis, from the cross and dot products. The cross product's y uses only
  // x and z, so just the dot product needs its heights zeroed. 60 frames at -6 degrees a second
  // make -6.
  const float turned = glm::degrees(
      std::atan2(glm::cross(from, to).y, glm::dot(Vec3(from.x, 0, from.z), Vec3(to.x, 0, to.z))));
  EXPECT_NEAR(-6.0f, turned, 1.5f);
}

TEST_F(CreatureTest, AConstructionAheadMakesTheCreatureJumpOnlyFromTheGround) {
  Box("Barrier", Vec3(0, 0.5f, 12), Vec3(6, 1, 1), "Construction");
  Go();
  Until([&] { return Velocity().y > 1; });
  EXPECT_TRUE(creature->isJump || Velocity().y > 6);
  float highest = 0;
  while (rex->transform().position().z < 14) {
    t.Frames(1);
    highest = std::max(highest, rex->transform().position().y);
    EXPECT_LT(Velocity().y, 7.01f);  // no second push while in the air
  }
  // The barrier's top is at y = 1 (middle 0.5, height 1), so the jump clears it by more than half
  // a unit.
  EXPECT_GT(highest, 1.5f);
}

TEST_F(CreatureTest, AWallAheadSteersTheCreatureAwayAndAFarOneStraightensIt) {
  // Spans x = -1 to 7, so it blocks the centre line while its middle lies to the right: the
  // creature turns left, toward negative "Horz".
  Box("Wall", Vec3(3, 1.5f, 40), Vec3(8, 3, 1), "Wall");  // its middle right of the centre line
  Go();
  t.Frames(30);
  EXPECT_EQ(0.0f, animator->GetFloat("Horz"));  // 38 ahead: beyond 35, nothing to straighten
  Until([&] { return animator->GetFloat("Horz") < -0.2f; });
  EXPECT_LT(Velocity().x, 0.0f);
  animator->SetFloat("Horz", 0.5f);
  rex->transform().SetPosition(Vec3(0, 0, -20));  // the wall 60 ahead again: straighten toward 0
  t.Frames(12);
  // 12 frames are 0.2 s; straightening by 1 a second takes 0.5 to 0.3.
  EXPECT_NEAR(0.3f, animator->GetFloat("Horz"), 0.05f);
}

TEST_F(CreatureTest, TheWalkCheckpointSlowsTheCreatureAndCentresItOnTheTrack) {
  rex->transform().SetPosition(Vec3(-0.5f, 0, 0));
  Box("CheckPoint_Walk", Vec3(0, 2, 6), Vec3(14, 4, 1), "checkPoint", true);
  // Starts at full run without a run checkpoint, so the slowing can be measured from exactly 1.
  animator->SetFloat("Vert", 1);
  creature->isRun = true;
  Go();
  Until([&] { return creature->curState == State::Deceleration; });
  const float x = rex->transform().position().x;
  t.Frames(60);
  EXPECT_NEAR(x + 0.1f, rex->transform().position().x, 0.02f);  // creeps right at 0.1 a second
  EXPECT_NEAR(0.75f, animator->GetFloat("Vert"), 0.02f);        // slows by 0.25 a second, down to 0.5
  // Two more seconds at 0.25 a second would bring 0.75 down to 0.25; reading 0.5 shows the lower
  // limit holds.
  t.Frames(120);
  EXPECT_NEAR(0.5f, animator->GetFloat("Vert"), 1e-4f);
  EXPECT_NEAR(2.0f, Velocity().z, 0.1f);

  rex->transform().SetPosition(Vec3(2, 0, rex->transform().position().z));
  Box("CheckPoint_Walk", Vec3(0, 2, rex->transform().position().z + 4), Vec3(14, 4, 1), "checkPoint", true);
  // Exact equality is meant: creeping 2 units at 0.1 a second would take 20 seconds, far past the
  // limit of 3.
  Until([&] { return rex->transform().position().x == 0; }, 3);  // from the right: at once
}

TEST_F(CreatureTest, SearchFindsTheFirstOfANameDepthFirst) {
  GameObject* root = t->CreateObject("Root");
  GameObject* a = t->CreateObject("A", root);
  // Three levels down, but under the first child. A breadth-first search would return the
  // shallower "Dummy" made next.
  GameObject* deep = t->CreateObject("Dummy", t->CreateObject("A1", a));
  t->CreateObject("Dummy", root);
  EXPECT_EQ(deep, TyrannosaurusController::Search(root, "Dummy"));
  EXPECT_EQ(root, TyrannosaurusController::Search(root, "Root"));
  EXPECT_EQ(nullptr, TyrannosaurusController::Search(root, "head"));
  EXPECT_EQ("head", TyrannosaurusController::Search(rex, "head")->name());
}

TEST_F(CreatureTest, WhenThePathHasStoppedTheCameraRidesTheCreatureAndTheDoorStartsTheDemonstration) {
  GameObject* door = t->CreateObject("Door");
  door->AddComponent<Animator>()->SetController("Door");
  door->AddComponent<DoorScript>();
  t.Frames(5);
  EXPECT_EQ(nullptr, camera->transform().parent());
  // Set by hand in place of playing a path to its end; the scene controller reacts within the next
  // frame.
  path->mState = "Stopped";
  t.Frames(1);
  EXPECT_EQ(&rex->transform(), camera->transform().parent());
  // Attaching the camera to the creature must not move it in the world.
  EXPECT_EQ(Vec3(8, 8, -5), camera->transform().position());
  EXPECT_TRUE(animator->GetBool("isMotion"));
  EXPECT_EQ(SceneState::CameraMoveAround, scene->currentSceneState);
  // The door's opening animation calls StartDemonstration when it stands open.
  Until([&] { return scene->currentSceneState == SceneState::Motion; }, 3);
  EXPECT_EQ("Open", door->GetComponent<Animator>()->CurrentStateName());
  EXPECT_TRUE(t.log().Contains("Camera path Stopped"));
}

TEST_F(CreatureTest, TheSpawnersStopOnceTheCreatureIsDownAndOnlyThen) {
  GameObject* gate = t->CreateObject("Spawner");
  gate->transform().SetPosition(Vec3(30, 0, 60));
  auto* spawner = gate->AddComponent<Spawner>();
  spawner->prefabToSpawn.name = "Dummy";
  spawner->spawnFrequency = 1;
  spawner->moveAmount = spawner->turnAmount = 0;
  auto* idle = t->CreateObject("Idle Spawner")->AddComponent<Spawner>();  // not the scene controller's
  idle->prefabToSpawn.name = "Dummy";
  scene->spawners = {spawner};
  // Counts every dummy in the scene, whichever spawner made it.
  const auto count = [&] {
    int n = 0;
    for (const GameObject* obj : t->objects()) n += obj->GetComponent<DummyController>() != nullptr;
    return n;
  };
  Go();
  t.Seconds(2.5f);
  EXPECT_TRUE(spawner->enabled()) << "the creature runs: the dummies keep coming";
  const int running = count();
  EXPECT_GE(running, 2);

  // Sets the state directly, so no dangerous dummy is needed to bring the creature down.
  creature->curState = State::Dead;
  t.Frames(1);
  EXPECT_FALSE(spawner->enabled());
  EXPECT_TRUE(idle->enabled()) << "only the listed spawners";
  EXPECT_TRUE(t.log().Contains("The spawners stop: the demonstration is over"));
  // Taken after the frame that disabled the spawner, so a dummy made in that very frame isn't held
  // against it.
  const int down = count();
  t.Seconds(3);
  EXPECT_EQ(count(), down) << "no dummy spawned after the creature is down";
}

}  // namespace
}  // namespace game::test
