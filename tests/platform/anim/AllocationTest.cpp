// A running machine allocates nothing per frame: parameters by name, events, behaviours, transitions,
// cross-fades and poses all work in what was reserved when it started.
#include <gtest/gtest.h>

#include "platform/anim/AnimFixture.h"
#include "platform/anim/StateBehaviourRegistry.h"
#include "support/CountAllocations.h"

namespace ih::test {
namespace {

// Drives one state machine through everything it does in normal play and checks that the
// allocation counter stands still meanwhile. This behaviour counts its callbacks in a static,
// since the machine creates instances from the registered name and the test holds none of them.
// The order matters: the type is registered before the machine starts, warm-up frames come next,
// the baselines are taken after them, and only then does the measured stretch run. The checks at
// the end prove that behaviours and events really ran in it.
class CountingBehaviour : public StateBehaviour {
 public:
  static inline int calls = 0;
  void OnStateEnter(Animator&, const StateInfo&, int) override { ++calls; }
  void OnStateUpdate(Animator&, const StateInfo&, int) override { ++calls; }
  void OnStateExit(Animator&, const StateInfo&, int) override { ++calls; }
};

using AnimAllocationTest = AnimFixture;

TEST_F(AnimAllocationTest, SteadyFramesAllocateNothing) {
  StateBehaviourRegistry::Register<CountingBehaviour>("Counting");
  const std::string swing = R"([{"part": "Body/ArmL", "property": "localRotation", "interpolation": "smooth",
      "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [40, 0, 0]}, {"t": 1, "v": [0, 0, 0]}]},
    {"part": "LegL", "property": "localPosition",
     "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 1, 0]}]}])";
  WriteMachine("Steady", R"({
    "parameters": [{"name": "Anim", "type": "int"}, {"name": "IsCrouching", "type": "bool"},
                   {"name": "Move", "type": "float"}, {"name": "Attack", "type": "trigger"}],
    "layers": [{"states": [
      {"name": "Idle", "length": 0.2, "loop": true, "pose": )" +
                             swing + R"(,
       "events": [{"time": 0.2, "op": "Step", "arg": 1}], "behaviours": [{"type": "Counting"}],
       "transitions": [{"to": "Walk", "blend": 0.05,
                        "conditions": [{"param": "Anim", "mode": "Equals", "value": 1}]},
                       {"to": "Strike", "conditions": [{"param": "Attack"}]}]},
      {"name": "Walk", "length": 0.2, "loop": true, "events": [{"time": 0.2, "op": "Ping"}],
       "transitions": [{"to": "Idle", "blend": 0.05,
                        "conditions": [{"param": "Anim", "mode": "Equals", "value": 0}]}]},
      {"name": "Strike", "length": 0.1, "pose": )" +
                             swing + R"(, "transitions": [{"to": "Idle", "exitTime": 1}]}]}]})");
  GameObject* mech = MakeModel();
  auto* listener = mech->AddComponent<EventListener>();
  // The listener's own recording must not count as an allocation. The test runs 361 frames, so
  // 1000 entries are enough even if every frame recorded a step.
  listener->steps.reserve(1000);
  Animator* a = Start("Steady", mech);
  ASSERT_NE(nullptr, a->machine());
  auto frame = [&](int i) {
    a->SetBool("IsCrouching", i % 2 == 0);
    // Changes value every 10 frames, which keeps the machine moving between Idle and Walk for the
    // whole run.
    a->SetInteger("Anim", (i / 10) % 2);
    a->SetFloat("Move", 1, 0.1f, 0.01f);
    // The trigger comes every 30 frames, at times when Anim is 0 (frame 60) and at times when it
    // is 1 (frame 90), so it is also set as the machine is told to walk.
    if (i % 30 == 0) a->SetTrigger("Attack");
    (void)a->GetBool("IsCrouching");
    (void)a->CurrentStateName();
    Frames(1);
  };
  // Warm-up: both Anim values come up three times and the trigger twice, so work done on first use
  // stays out of the measurement.
  for (int i = 0; i < 60; ++i) frame(i);
  const int callsBefore = CountingBehaviour::calls;
  const size_t stepsBefore = listener->steps.size();
  // Read last of the three baselines, directly before the 300 measured frames.
  const long before = ih::test::AllocationCount();
  for (int i = 60; i < 360; ++i) frame(i);
  EXPECT_EQ(0, ih::test::AllocationCount() - before);
  // the frames did the work being measured
  EXPECT_GT(CountingBehaviour::calls, callsBefore);
  EXPECT_GT(listener->steps.size(), stepsBefore);
  EXPECT_GT(listener->pings, 0);
  // The text after the check is evaluated only when it fails, so the first line is never read from
  // an empty log.
  EXPECT_TRUE(log().lines.empty()) << log().lines[0];
}

}  // namespace
}  // namespace ih::test
