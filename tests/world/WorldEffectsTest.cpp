// The small world effects: the stunt trigger's name tests, timed self-destruction with and without an
// effect, the slow-motion key's time scale and physics step, and the spawner's timing and circle.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestRuntime.h"
#include "world/DestroyObjectC.h"
#include "world/SlowMotion.h"
#include "world/Spawner.h"
#include "world/StuntsActivation.h"
#include "world/WorldTypes.h"

namespace game::test {
namespace {

using namespace ih;

// Exercises the small world components one at a time, on objects made by hand instead of a loaded
// scene. Stunt contacts and triggers are delivered by calling the component's handlers directly,
// while delayed effects, timers and key presses are played out by stepping frames. Results are
// read from the objects' components, the number of objects with a given name, the log and the
// runtime's time settings. With the step of 0.125 s, eight frames make exactly one second.
constexpr float kStep = 0.125f;

class WorldEffectsTest : public ::testing::Test {
 protected:
  WorldEffectsTest() {
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterWorldTypes();
  }
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return t->CreateObject(name, parent);
  }
  // The animator starts disabled, so finding it enabled later proves that a stunt switched it on.
  GameObject* WithSwitchedOffMachine(const std::string& name) {
    GameObject* obj = Make(name);
    auto* animator = obj->AddComponent<Animator>();
    animator->SetController("GateArm");
    animator->SetEnabled(false);
    return obj;
  }
  // Only the other object is filled in, and the handler is called without a collision having to
  // happen in the physics world.
  void Touch(StuntsActivation& stunts, GameObject& other) {
    Contact contact;
    contact.other = &other;
    stunts.OnContactBegin(contact);
  }
  int Count(const std::string& name) {
    int n = 0;
    for (const GameObject* obj : t->objects()) n += obj->name() == name;
    return n;
  }

  ih::test::TestRuntime t{"world"};
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
};

TEST_F(WorldEffectsTest, ATouchRunsEveryNameTestInItsOrder) {
  GameObject* previous = WithSwitchedOffMachine("Ramp");
  GameObject* next = WithSwitchedOffMachine("Gate");
  auto* stunts = Make("Car")->AddComponent<StuntsActivation>();
  stunts->previous = previous;
  stunts->next = next;
  // One name holds all the words the stunts look for, so a single touch sets off the wheel, wood
  // and wind effects together. The gate depends on the layer instead.
  GameObject* all = Make("front wheel of wood in the Wind");
  all->SetLayer(8);
  auto* body = all->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  all->AddComponent<BoxCollider>();
  t.Frames(1, kStep);

  Touch(*stunts, *all);
  EXPECT_FALSE(body->isKinematic());  // the wood falls
  EXPECT_TRUE(stunts->uplift);        // the wind lifts it
  EXPECT_EQ(all, stunts->col.get());
  EXPECT_TRUE(next->GetComponent<Animator>()->enabled());  // layer 8
  EXPECT_FALSE(previous->GetComponent<Animator>()->enabled());
  EXPECT_TRUE(stunts->IsInvoking("PostRotate"));

  const float startY = all->transform().position().y;
  t.Frames(4, kStep);  // 0.5 s: the front wheel's delayed call
  EXPECT_TRUE(previous->GetComponent<Animator>()->enabled());
  EXPECT_NEAR(startY + 4 * StuntsActivation::kLiftPerFrame, all->transform().position().y, 1e-5f);
  t.Frames(4, kStep);  // 1 s: the wood is gone, and the lift has nothing to move
  EXPECT_EQ(0, Count("front wheel of wood in the Wind"));
  // Runs on with the lift still set but its object destroyed, which must do no harm.
  t.Frames(2, kStep);
  EXPECT_TRUE(stunts->uplift);
}

TEST_F(WorldEffectsTest, NameTestsAreCaseSensitiveAndWoodWithoutABodyStays) {
  auto* stunts = Make("Car")->AddComponent<StuntsActivation>();
  GameObject* plank = Make("wood plank");
  GameObject* breeze = Make("wind sock");  // lower case: not "Wind"
  t.Frames(1, kStep);
  Touch(*stunts, *plank);
  Touch(*stunts, *breeze);
  // Twice the second after which touched wood with a body disappears, so the plank's survival
  // isn't a matter of timing.
  t.Seconds(2, kStep);
  EXPECT_EQ(1, Count("wood plank"));
  EXPECT_FALSE(stunts->uplift);
  EXPECT_FALSE(stunts->IsInvoking("PostRotate"));
}

TEST_F(WorldEffectsTest, EnteringAWindTriggerLiftsTheParentByOneUnitEachTime) {
  GameObject* car = Make("Stunt Car");
  car->transform().SetPosition(Vec3(0, 2, 0));
  auto* stunts = Make("Body", car)->AddComponent<StuntsActivation>();
  auto* orphan = Make("Loose")->AddComponent<StuntsActivation>();
  GameObject* wind = Make("Wind Tunnel");
  t.Frames(1, kStep);
  stunts->OnTriggerEnter(*wind);
  stunts->OnTriggerEnter(*wind);
  stunts->OnTriggerEnter(*Make("Water"));
  // From a height of 2, the two wind entries add one unit each, and the water adds nothing.
  EXPECT_NEAR(4.0f, car->transform().position().y, 1e-5f);
  EXPECT_EQ(2, t.log().Count("Stunt Car"));
  orphan->OnTriggerEnter(*wind);  // no parent to lift: said, nothing moves
  EXPECT_TRUE(t.log().Contains("Loose has no parent to lift"));
}

TEST_F(WorldEffectsTest, DestructionWithAnEffectTakesSixSecondsAndLeavesTheEffect) {
  GameObject* crate = Make("Crate");
  crate->transform().SetPosition(Vec3(3, 4, 5));
  auto* box = crate->AddComponent<BoxCollider>();
  auto* destroy = crate->AddComponent<DestroyObjectC>();
  destroy->duration = 1;  // ignored with an effect
  destroy->DestroyEffect.name = "Puff";
  GameObject* plain = Make("Plain");
  plain->AddComponent<DestroyObjectC>()->duration = 1.5f;

  t.Frames(1, kStep);
  // Fatal on failure, because the pointer found below is used without a null check.
  ASSERT_EQ(1, Count("Puff"));
  GameObject* puff = nullptr;
  for (GameObject* obj : t->objects())
    if (obj->name() == "Puff") puff = obj;
  EXPECT_EQ(Vec3(3, 4, 5), puff->transform().position());
  EXPECT_NEAR(90.0f, puff->transform().eulerAngles().y, 1e-3f);  // the template's own rotation
  // With the first frame this makes 1.625 s, one frame past Plain's 1.5. The crate's own duration
  // of 1 has passed too, yet it is still there.
  t.Seconds(1.5f, kStep);
  EXPECT_EQ(0, Count("Plain"));
  EXPECT_EQ(1, Count("Crate"));
  t.Seconds(1.5f, kStep);  // 3 s: the collider goes, the crate stays
  EXPECT_FALSE(box->enabled());
  EXPECT_EQ(1, Count("Crate"));
  t.Seconds(3, kStep);
  EXPECT_EQ(0, Count("Crate"));
  EXPECT_EQ(1, Count("Puff"));
}

TEST_F(WorldEffectsTest, HoldingTheKeySlowsTimeAndThePhysicsStepToAQuarter) {
  auto* slow = Make("Slow Motion")->AddComponent<SlowMotion>();
  std::string script = "2 down q\n5 up q\n";
  std::string error;
  input.SetScript(*InputScript::Parse(script, "test.txt", error));
  struct Expect {
    float scale, step;
  };
  // Script frames count from zero, so the press at 2 shows in the third entry and the release at 5
  // in the sixth. The physics step scales along with time: 0.02 * 0.25 = 0.005.
  const Expect frames[] = {{1, 0.02f},      {1, 0.02f},      {0.25f, 0.005f},
                           {0.25f, 0.005f}, {0.25f, 0.005f}, {1, 0.02f}};
  for (const Expect& e : frames) {
    t.Frames(1);
    EXPECT_EQ(e.scale, t->time().timeScale);
    EXPECT_FLOAT_EQ(e.step, t->time().fixedDeltaTime);
  }
  // It overrides any other time scale while enabled; switched off, it leaves it alone.
  t->SetTimeScale(0);
  t.Frames(1);
  EXPECT_EQ(1, t->time().timeScale);
  slow->enableSloMo = false;
  t->SetTimeScale(0.5f);
  t.Frames(1);
  EXPECT_EQ(0.5f, t->time().timeScale);
}

TEST_F(WorldEffectsTest, AnotherKeyCanSlowTimeAndLeavingRestoresNormalSpeed) {
  auto* slow = Make("Slow Motion")->AddComponent<SlowMotion>();
  slow->slowMotionKey = std::string("z");
  std::string error;
  // Neither key is released. Q is already down in the second frame, where time must still run at
  // full speed.
  input.SetScript(*InputScript::Parse("1 down q\n2 down z\n", "test.txt", error));
  t.Frames(2);
  EXPECT_EQ(1, t->time().timeScale);  // Q is left to whatever else uses it
  t.Frames(1);
  EXPECT_EQ(0.25f, t->time().timeScale);
  // Z is still held, so normal speed can only come back through the component's removal.
  t->Destroy(&slow->gameObject());
  t.Frames(1);
  EXPECT_EQ(1, t->time().timeScale);
  EXPECT_FLOAT_EQ(0.02f, t->time().fixedDeltaTime);
}

TEST_F(WorldEffectsTest, TheSpawnerSpawnsWhenItsTimeIsReachedAndDrivesACircle) {
  GameObject* obj = Make("Spawner");
  auto* spawner = obj->AddComponent<Spawner>();
  spawner->prefabToSpawn.name = "Puff";
  spawner->spawnOnStart = true;
  spawner->spawnFrequency = 1;
  t.Frames(1, 0.3f);
  EXPECT_EQ(1, Count("Puff"));  // on start
  t.Frames(2, 0.3f);            // 0.9 s
  EXPECT_EQ(1, Count("Puff"));
  t.Frames(1, 0.3f);  // 1.2 s reaches 1: spawn, and the overshoot is dropped
  EXPECT_EQ(2, Count("Puff"));
  EXPECT_EQ(0, spawner->spawnTimer);
  t.Frames(3, 0.3f);  // 0.9 s since
  // Had the overshoot of 0.2 s been kept, the timer would have reached 1.1 s here and spawned a
  // third.
  EXPECT_EQ(2, Count("Puff"));

  // 5 units and 5 degrees a frame: 72 frames make one circle back to the start.
  GameObject* driver = Make("Driver");
  // An interval far longer than this run, so the object only drives and doesn't spawn.
  driver->AddComponent<Spawner>()->spawnFrequency = 1000;
  t.Frames(1);
  const Vec3 start = driver->transform().position();
  t.Frames(36);
  // Half a circle, 36 * 5 = 180 degrees. Chords of 5 units at 5 degrees each give a diameter of 5
  // / sin(2.5 degrees) = 114.6.
  EXPECT_NEAR(114.6f, glm::length(driver->transform().position() - start), 0.2f);  // the diameter
  t.Frames(36);
  EXPECT_NEAR(0.0f, glm::length(driver->transform().position() - start), 1e-2f);
}

}  // namespace
}  // namespace game::test
