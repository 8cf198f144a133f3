// Animation events (operations called by name on the object's components) and state behaviours.
#include <gtest/gtest.h>

#include "platform/anim/AnimFixture.h"
#include "platform/anim/StateBehaviourRegistry.h"

namespace ih::test {
namespace {

// One entry or exit as the behaviour saw it. The label is stored with it to show which field
// values the instance held at that moment.
struct Call {
  std::string what;  // "enter", "exit"
  std::string state;
  GameObject* owner;
  std::string label;
};

// The machine creates the behaviours, so a test holds no pointer to them and reads this shared
// list instead. It outlives each test and has to be cleared between them.
std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}

class RecordingBehaviour : public StateBehaviour {
 public:
  // The default differs from any label a test writes, so a field that was never filled in shows
  // up.
  std::string label = "unset";
  int updates = 0;
  void OnStateEnter(Animator& a, const StateInfo& s, int) override {
    Calls().push_back({"enter", std::string(s.name), &a.gameObject(), label});
  }
  void OnStateUpdate(Animator&, const StateInfo&, int) override { ++updates; }
  void OnStateExit(Animator& a, const StateInfo& s, int) override {
    Calls().push_back({"exit", std::string(s.name), &a.gameObject(), label});
  }
  void Fields(FieldVisitor& v) override { v("label", label); }
};

// Leaves its state for "Idle" as soon as it is entered.
class BounceBehaviour : public StateBehaviour {
 public:
  // Calls back into the animator while it is still entering a state. Passing the layer on keeps
  // the switch in the layer that was entered.
  void OnStateEnter(Animator& a, const StateInfo&, int layer) override { a.Play("Idle", layer); }
};

class EventsAndBehavioursTest : public AnimFixture {
 protected:
  // The types must be registered before a test starts a machine that names them, and the
  // constructor runs ahead of every test body.
  EventsAndBehavioursTest() {
    StateBehaviourRegistry::Register<RecordingBehaviour>("Recording");
    StateBehaviourRegistry::Register<BounceBehaviour>("Bounce");
    Calls().clear();
  }
};

TEST_F(EventsAndBehavioursTest, LoopingEventFiresOncePerPassWithItsArgument) {
  WriteMachine("Steps", R"({"layers": [{"states": [
    {"name": "Walk", "length": 0.5, "loop": true, "events": [{"time": 0.5, "op": "Step", "arg": 7}]},
    {"name": "Once", "length": 0.5, "events": [{"time": 0, "op": "Ping"}, {"time": 1, "op": "Ping"}]}]}]})");
  GameObject* mech = MakeModel();
  auto* listener = mech->AddComponent<EventListener>();
  Animator* a = Start("Steps", mech);
  // The event lies halfway through each 0.5 s pass, so it falls due at 0.25, 0.75 and 1.25 s.
  // Stopping just short of 1.5 s stays clear of the next pass.
  Seconds(1.5f - 0.01f);  // three passes of 0.5 s in all
  EXPECT_EQ((std::vector<int>{7, 7, 7}), listener->steps);

  a->Play("Once");  // a state that plays once fires each event once, however long it stays
  Seconds(3);
  // The two pings are the events at times 0 and 1: both ends of the state count, and six times its
  // length adds no more.
  EXPECT_EQ(2, listener->pings);
}

TEST_F(EventsAndBehavioursTest, EventWithoutReceiverWarnsOnce) {
  WriteMachine("Steps", R"({"layers": [{"states": [
    {"name": "Walk", "length": 0.1, "loop": true, "events": [{"time": 0.5, "op": "Stomp"}]}]}]})");
  Start("Steps");
  // About ten passes of 0.1 s reach the event, yet the warning must appear once.
  Seconds(1);
  EXPECT_EQ(1, log().Count("no component offers 'Stomp' for the event of state 'Walk'"));
}

// Both events are due at the same moment. The first switches to B, so the animator has to check
// after each call whether the state it is working through is still the current one.
TEST_F(EventsAndBehavioursTest, EventsStopWhenAReceiverSwitchesTheState) {
  WriteMachine("Chain", R"({"layers": [{"states": [
    {"name": "A", "length": 1,
     "events": [{"time": 0.1, "op": "Play", "arg": "B"}, {"time": 0.1, "op": "Ping"}]},
    {"name": "B", "length": 1}]}]})");
  GameObject* mech = MakeModel();
  auto* listener = mech->AddComponent<EventListener>();
  Animator* a = Start("Chain", mech);
  Seconds(0.5f);
  EXPECT_EQ("B", a->CurrentStateName());
  EXPECT_EQ(0, listener->pings) << "the second event belongs to a state already left";
}

TEST_F(EventsAndBehavioursTest, BehaviourGetsItsFieldsAndOneExitWhenItsStateIsLeft) {
  WriteMachine(
      "Basic",
      Replace(kBasicMachine, R"({"name": "Strike", "length": 1,)",
              R"({"name": "Strike", "length": 1, "behaviours": [{"type": "Recording", "label": "slot2"}],)"));
  GameObject* mech = MakeModel("Enemy");
  Animator* a = Start("Basic", mech);
  a->SetTrigger("Attack");
  Frames(1);
  // Strike lasts 1 s and leaves for Idle at its end, so 2 s cover the whole stay and would also
  // reveal a second exit.
  Seconds(2);
  ASSERT_EQ(2u, Calls().size());
  EXPECT_EQ("enter", Calls()[0].what);
  EXPECT_EQ("exit", Calls()[1].what);
  EXPECT_EQ("Strike", Calls()[1].state);
  EXPECT_EQ(mech, Calls()[1].owner);
  EXPECT_EQ("slot2", Calls()[1].label);
}

TEST_F(EventsAndBehavioursTest, EachMachineHasItsOwnBehaviourInstances) {
  WriteMachine("Basic", Replace(kBasicMachine, R"({"name": "Idle", "length": 1,)",
                                R"({"name": "Idle", "length": 1, "behaviours": [{"type": "Recording"}],)"));
  Animator* a = Start("Basic");
  Animator* b = Start("Basic");
  // Play switches at once: the exit is already recorded although no frame runs before the check.
  a->Play("Die");
  ASSERT_EQ(3u, Calls().size());  // both entered Idle on their first frame, then a left it
  EXPECT_EQ("exit", Calls()[2].what);
  EXPECT_EQ(&a->gameObject(), Calls()[2].owner);
  EXPECT_EQ("Idle", b->CurrentStateName());
}

TEST_F(EventsAndBehavioursTest, BehaviourSwitchingOnEnterEndsUpInTheStateItChose) {
  WriteMachine("Basic", Replace(kBasicMachine, R"({"name": "Die", "length": 1})",
                                R"({"name": "Die", "length": 1, "behaviours": [{"type": "Bounce"}]})"));
  Animator* a = Start("Basic");
  // Entering Die calls Play("Idle") from inside this call. When the outer call resumes it must not
  // put Die back as the current state, and the frames that follow show that no switch was left
  // pending.
  a->Play("Die");
  EXPECT_EQ("Idle", a->CurrentStateName());
  Frames(3);
  EXPECT_EQ("Idle", a->CurrentStateName());
}

}  // namespace
}  // namespace ih::test
