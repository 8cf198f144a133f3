// Parameters, transitions, direct switches and freezing of the state machine.
#include <gtest/gtest.h>

#include "platform/anim/AnimFixture.h"

namespace ih::test {
namespace {

using AnimatorTest = AnimFixture;

// Drives state machines through the animator's public calls and checks the state and time they
// reach. Most tests write the basic machine, or a copy with one piece of its JSON replaced, into
// the scratch folder, start it on a model, then set parameters and advance frames of 0.01 s.
// Parameters take effect at the next frame, while Play switches at once. The basic states last 1
// s, so their normalized time reads as seconds. Start has already run one frame, which the exact
// timings below allow for.
TEST_F(AnimatorTest, IntParameterDrivesTransitionsAndTheStateNameFollows) {
  WriteMachine("Basic", kBasicMachine);
  Animator* a = Start("Basic");
  EXPECT_EQ("Idle", a->CurrentStateName());
  a->SetInteger("Anim", 1);
  EXPECT_EQ(1, a->GetInteger("Anim"));
  Frames(1);
  EXPECT_EQ("Walk", a->CurrentStateName());
  EXPECT_TRUE(a->IsInState("Walk"));
  // A parameter can be addressed by the hash of its name as well as by the name, and both reach
  // the same value.
  a->SetInteger(Animator::StringToHash("Anim"), 0);  // by id
  Frames(1);
  EXPECT_EQ("Idle", a->CurrentStateName(0));
}

TEST_F(AnimatorTest, SceneFileSetsTheControllerBeforeTheMachineStarts) {
  WriteMachine("Basic",
               Replace(kBasicMachine, R"({"name": "Die", "length": 1})",
                       R"({"name": "Die", "length": 1, "pose": [{"part": "Body", "property": "localPosition",
                                    "keys": [{"t": 0, "v": [0, -1, 0]}]}]})"));
  WriteAsset("scenes/Stage.json", R"({"objects": [{"id": "m", "name": "Mech",
    "components": [{"type": "Animator", "controller": "Basic"}],
    "children": [{"name": "Body", "position": [0, 2, 0]}]}]})");
  // The controller name arrives with the component's fields, so no SetController call is needed
  // and the machine already exists once the scene is loaded.
  ASSERT_TRUE(rt().LoadSceneNow("Stage")) << log().lines.at(0);
  GameObject* mech = rt().Find("Mech");
  auto* a = mech->GetComponent<Animator>();
  ASSERT_NE(nullptr, a->machine());
  a->SetBool("Alive", false);
  Frames(2);
  EXPECT_EQ("Die", a->CurrentStateName());
  // The pose is an offset from where the part rests: Body rests at y 2 and the key says -1, which
  // gives 1.
  EXPECT_NEAR(1, PartOf(mech, "Body").localPosition().y, 1e-5f);
}

TEST_F(AnimatorTest, TriggerIsConsumedOnlyByTheTransitionThatTestsIt) {
  WriteMachine("Basic", kBasicMachine);
  Animator* a = Start("Basic");
  a->SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ("Strike", a->CurrentStateName());
  EXPECT_FALSE(a->GetBool("Attack"));
  // Strike lasts 1 s and leaves at exit time 1, so 1.1 s is enough to be back in Idle.
  Seconds(1.1f);
  EXPECT_EQ("Idle", a->CurrentStateName());
  // Were the trigger still set, Idle would go straight to Strike again within these frames.
  Frames(5);
  EXPECT_EQ("Idle", a->CurrentStateName()) << "a consumed trigger fires once";

  // Walk does not test the trigger, so it waits there until Idle takes it.
  a->SetInteger("Anim", 1);
  Frames(1);
  a->SetTrigger("Attack");
  Frames(5);
  EXPECT_EQ("Walk", a->CurrentStateName());
  EXPECT_TRUE(a->GetBool("Attack"));
  a->SetInteger("Anim", 0);
  // Walk has no transition to Strike, so the waiting trigger needs two steps: Walk to Idle, then
  // Idle to Strike.
  Frames(2);
  EXPECT_EQ("Strike", a->CurrentStateName());

  a->ResetTrigger("Attack");
  EXPECT_FALSE(a->GetBool("Attack"));
}

TEST_F(AnimatorTest, ExitTimeHoldsTheStateUntilItIsReached) {
  WriteMachine("Basic", kBasicMachine);
  Animator* a = Start("Basic");
  a->SetTrigger("Attack");
  Frames(1);
  Seconds(0.95f);
  EXPECT_EQ("Strike", a->CurrentStateName());
  // The tolerance is a little over one frame of 0.01 s, so the check does not depend on whether
  // the frame that entered Strike also advanced it.
  EXPECT_NEAR(0.95, a->NormalizedTime(), 0.011);
  // Six more frames take the time from about 0.95 past 1, where the exit time lets the transition
  // go.
  Seconds(0.06f);
  EXPECT_EQ("Idle", a->CurrentStateName());
}

struct LoopExitCase {
  const char* label;
  float setAt;   // seconds into the looping state when the condition comes true
  float leaves;  // seconds into it when the transition is taken
};
// GoogleTest finds this overload by the parameter's type and uses it to show the case in its
// output; without it the struct would appear as raw bytes.
void PrintTo(const LoopExitCase& c, std::ostream* os) {
  *os << c.label;
}

class LoopExitTimeTest : public AnimFixture, public ::testing::WithParamInterface<LoopExitCase> {};

TEST_P(LoopExitTimeTest, ALoopingStatesExitTimeComesRoundEveryPass) {
  WriteMachine("Loop", R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "layers": [{"states": [
      {"name": "Loop", "length": 1, "loop": true,
       "transitions": [{"to": "Next", "exitTime": 0.5, "conditions": [{"param": "Go", "mode": "If"}]}]},
      {"name": "Next", "length": 1}]}]})");
  Animator* a = Start("Loop");  // one frame of 0.01 s has run
  // Takes off the frame that Start has already run, so the condition comes true at setAt exactly.
  Seconds(GetParam().setAt - 0.01f);
  a->SetBool("Go", true);
  // Stops 0.02 s short of the expected moment. For 0.2 and 0.5 that is 28 frames, to 0.48 s. For
  // 0.7 and 0.7 the count is negative and no frame runs.
  Seconds(GetParam().leaves - GetParam().setAt - 0.02f);
  EXPECT_EQ("Loop", a->CurrentStateName());
  // Three frames cross the expected moment, for example from 0.48 to 0.51 s.
  Seconds(0.03f);
  EXPECT_EQ("Next", a->CurrentStateName());
}

// An exit point already passed still counts for the rest of its pass, so a condition set at 0.7 s
// is taken at once. One set at 1.2 s is in a new pass and waits for 1.5 s.
INSTANTIATE_TEST_SUITE_P(Passes, LoopExitTimeTest,
                         ::testing::Values(LoopExitCase{"before the exit point", 0.2f, 0.5f},
                                           LoopExitCase{"after it in the same pass", 0.7f, 0.7f},
                                           LoopExitCase{"in the second pass", 1.2f, 1.5f}));

// The flag is JSON text put into the any-state transition, ending in its own comma so that the
// result still parses. The number is the normalized time expected in Die half a second after
// entering it.
struct AnyStateCase {
  const char* selfFlag;
  double timeAfterHalfSecond;
};
void PrintTo(const AnyStateCase& c, std::ostream* os) {
  *os << (*c.selfFlag ? c.selfFlag : "default");
}

class AnyStateTest : public AnimFixture, public ::testing::WithParamInterface<AnyStateCase> {};

TEST_P(AnyStateTest, AnyStateTransitionLeavesEveryStateAndRestartsOnlyWhenAllowed) {
  // The search text occurs once in the machine, in the any-state transition, so nothing else
  // changes.
  WriteMachine("Basic", Replace(kBasicMachine, R"("to": "Die",)",
                                std::string(R"("to": "Die", )") + GetParam().selfFlag));
  Animator* a = Start("Basic");
  a->SetInteger("Anim", 1);
  Frames(1);
  ASSERT_EQ("Walk", a->CurrentStateName());
  a->SetBool("Alive", false);
  Frames(1);
  EXPECT_EQ("Die", a->CurrentStateName());
  Seconds(0.5f);
  EXPECT_EQ("Die", a->CurrentStateName());
  // Alive stays false, so the transition's condition holds in every frame. If it may lead to its
  // own state, Die restarts each time and stays near 0; otherwise it runs on to about 0.5.
  EXPECT_NEAR(GetParam().timeAfterHalfSecond, a->NormalizedTime(), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Self, AnyStateTest,
                         ::testing::Values(AnyStateCase{"", 0.5},  // default: no restart every frame
                                           AnyStateCase{R"("canTransitionToSelf": true,)", 0.0}));

TEST_F(AnimatorTest, PlaySwitchesDirectlyToAState) {
  WriteMachine("Basic", kBasicMachine);
  Animator* a = Start("Basic");
  a->Play("Die");
  EXPECT_EQ("Die", a->CurrentStateName());
  // No frame has run since Play, so the new state stands at its very start.
  EXPECT_EQ(0, a->NormalizedTime());
  Frames(10);
  a->Play("Die", 0, 0.5f);  // restarts at the given time
  EXPECT_NEAR(0.5, a->NormalizedTime(), 1e-6);

  a->Play("Fly");
  a->Play("Idle", 3);
  // A name or a layer that does not exist is logged and leaves the current state as it was.
  EXPECT_EQ("Die", a->CurrentStateName());
  EXPECT_TRUE(log().Contains("no state 'Fly' on layer 0"));
  EXPECT_TRUE(log().Contains("no state 'Idle' on layer 3"));
}

TEST_F(AnimatorTest, PlayIsAnOperationScenesAndEventsCanCall) {
  WriteMachine("Basic", kBasicMachine);
  Animator* a = Start("Basic");
  // The call is found by its operation name, and the switch is visible without a frame in between.
  EXPECT_TRUE(a->gameObject().SendMessage("Play", Arg::Text("Strike")));
  EXPECT_EQ("Strike", a->CurrentStateName());
  a->gameObject().SendMessage("SetTrigger", Arg::Text("Attack"));
  // Strike does not test this trigger and no frame runs here, so it is still set.
  EXPECT_TRUE(a->GetBool("Attack"));
}

enum class Freeze { TimeScaleZero, Disabled };
void PrintTo(Freeze f, std::ostream* os) {
  *os << (f == Freeze::TimeScaleZero ? "time scale 0" : "disabled");
}

class FreezeTest : public AnimFixture, public ::testing::WithParamInterface<Freeze> {};

TEST_P(FreezeTest, AFrozenMachineKeepsItsTimeAndTakesNoTransition) {
  WriteMachine("Basic", kBasicMachine);
  Animator* a = Start("Basic");
  Seconds(0.3f);
  const double before = a->NormalizedTime();
  if (GetParam() == Freeze::TimeScaleZero)
    rt().SetTimeScale(0);
  else
    a->SetEnabled(false);
  // Set while frozen: the value is stored but not acted on, and the first frame after the thaw
  // takes the transition.
  a->SetInteger("Anim", 1);
  Frames(20);
  // Compared exactly, since a frozen machine adds no time at all, not even a rounding error.
  EXPECT_EQ(before, a->NormalizedTime());
  EXPECT_EQ("Idle", a->CurrentStateName());

  // Both ways of freezing are undone whichever was used; for the other one the call changes
  // nothing.
  rt().SetTimeScale(1);
  a->SetEnabled(true);
  Frames(1);
  EXPECT_EQ("Walk", a->CurrentStateName());
}

INSTANTIATE_TEST_SUITE_P(Ways, FreezeTest, ::testing::Values(Freeze::TimeScaleZero, Freeze::Disabled));

TEST_F(AnimatorTest, BrokenAssetGivesOneMessageAndLeavesTheMachineOff) {
  WriteMachine("Broken", Replace(kBasicMachine, R"("param": "Anim", "mode": "Equals", "value": 1)",
                                 R"("param": "Anmi", "mode": "Equals", "value": 1)"));
  Animator* first = Start("Broken");
  // A second animator on the same broken asset must add no message of its own, so the log holds
  // one line for both.
  Animator* second = Start("Broken");
  for (int i = 0; i < 10; ++i) {  // game code keeps talking to it
    first->SetInteger("Anim", 1);
    second->Play("Walk");
    Frames(1);
  }
  ASSERT_EQ(1u, log().lines.size());
  EXPECT_EQ(
      "Animator on 'Mech': anim/Broken.json: layer 'Layer 0' state 'Idle' transitions[0] conditions[0] field "
      "'param': no parameter 'Anmi'; state machine disabled",
      log().lines[0]);
  EXPECT_FALSE(first->enabled());
  EXPECT_FALSE(second->enabled());
  EXPECT_EQ(nullptr, first->machine());
  // With no machine, queries answer with an empty name or false, so game code may go on calling
  // without checking.
  EXPECT_EQ("", first->CurrentStateName());
  EXPECT_FALSE(first->GetBool("Attack"));

  Start("Missing");
  EXPECT_TRUE(log().Contains("anim/Missing.json: no such state machine asset"));
  WriteMachine("Basic", kBasicMachine);
  first->SetController("Basic");  // a sound asset brings the machine back
  EXPECT_TRUE(first->enabled());
  EXPECT_EQ("Idle", first->CurrentStateName());
  // A name that leads out of the anim folder gets a message of its own, different from the one for
  // a missing asset.
  Start("../scenes/Menu");
  EXPECT_TRUE(log().Contains("'../scenes/Menu' is not a state machine asset name"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndReadAsZero) {
  WriteMachine("Basic", kBasicMachine);
  Animator* a = Start("Basic");
  // Five rounds of two mistakes make ten wrong calls but only two messages, one for each
  // parameter.
  for (int i = 0; i < 5; ++i) {
    a->SetBool("IsCrouching", true);
    a->SetBool("Anim", true);
  }
  EXPECT_FALSE(a->GetBool("IsCrouching"));
  EXPECT_FALSE(a->HasParameter("IsCrouching"));
  EXPECT_TRUE(a->HasParameter("Speed"));
  // A bool written to an int parameter is dropped, not converted, so this reads 0 and not 1.
  EXPECT_EQ(0, a->GetInteger("Anim"));
  EXPECT_EQ(1, log().Count("no bool parameter 'IsCrouching'"));
  EXPECT_EQ(1, log().Count("parameter 'Anim' is int, not bool"));
  EXPECT_EQ(2u, log().lines.size());
}

TEST_F(AnimatorTest, DampedFloatMovesTowardItsTargetWithoutOvershoot) {
  WriteMachine("Basic", kBasicMachine);
  Animator* a = Start("Basic");
  EXPECT_FLOAT_EQ(0.5f, a->GetFloat("Speed"));  // asset default
  a->SetFloat("Speed", 1, 0.2f, 0.02f);
  const float first = a->GetFloat("Speed");
  EXPECT_GT(first, 0.5f);
  EXPECT_LT(first, 1.0f);
  // With a damping time of 0.2 s and steps of 0.02 s, these 100 steps cover 2 s, ten times the
  // damping time, so the value has all but arrived.
  for (int i = 0; i < 100; ++i) a->SetFloat("Speed", 1, 0.2f, 0.02f);
  EXPECT_NEAR(1.0f, a->GetFloat("Speed"), 1e-3f);
  // The upper bound is strict on purpose: the nearness check above would let a slight overshoot
  // pass.
  EXPECT_LE(a->GetFloat("Speed"), 1.0f);
}

}  // namespace
}  // namespace ih::test
