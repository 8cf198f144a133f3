// The frame order, time, delayed calls, routines and removals.
#include <gtest/gtest.h>

#include "platform/core/TestTypes.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// Counts physics steps and, when given a journal, notes its two hooks there, so their place among
// the component hooks can be checked.
class CountingSystem : public System {
 public:
  int steps = 0;
  // Not owned; while null, only the steps are counted.
  std::vector<std::string>* journal = nullptr;
  void PhysicsStep(float) override {
    ++steps;
    if (journal) journal->push_back("physics");
  }
  void FrameUpdate() override {
    if (journal) journal->push_back("batch");
  }
};

// Makes more systems in the middle of the frame, as a system made on first use does.
struct MakingSystem : System {
  void PhysicsStep(float) override {
    // Sixteen additions in one step make it likely that a growing list has to move its storage
    // while it is being walked.
    for (int i = 0; i < 16; ++i) made.push_back(&RT().AddService(std::make_unique<CountingSystem>()));
  }
  // The runtime owns the systems; these pointers only serve to read their counts.
  std::vector<CountingSystem*> made;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    // The journal is shared by all tests in the process, so lines from an earlier one are cleared
    // first.
    Journal::Lines().clear();
  }
  TestRuntime t;
};

TEST_F(FrameTest, HooksRunInTheDocumentedOrder) {
  auto& sys = t->AddService(std::make_unique<CountingSystem>());
  sys.journal = &Journal::Lines();
  GameObject* obj = t->CreateObject("a");
  obj->AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent; Start waits for the first frame.
  EXPECT_EQ((std::vector<std::string>{"r.Awake", "r.OnEnable"}), Journal::Lines());
  Journal::Lines().clear();
  t->Frame(0.02f);
  EXPECT_EQ(
      (std::vector<std::string>{"r.Start", "r.FixedUpdate", "physics", "r.Update", "batch", "r.LateUpdate"}),
      Journal::Lines());
}

TEST_F(FrameTest, ASystemMadeWhileTheSystemsRunJoinsThem) {
  auto& maker = t->AddService(std::make_unique<MakingSystem>());
  t->Frame(0.02f);
  t->Frame(0.02f);
  // Each 0.02 s frame runs one physics step, and each step makes 16 systems: 2 * 16 = 32.
  ASSERT_EQ(maker.made.size(), 32u);
  EXPECT_EQ(maker.made.front()->steps, 2) << "from the step it was made in, as the last of the systems";
  EXPECT_EQ(maker.made.back()->steps, 1);
}

// The expected count is the total time divided by the 0.02 s step, rounded down, after each frame
// is clamped: three 2 s frames count as 3 * 0.333 = 0.999 s, which holds 49 whole steps.
struct StepCase {
  float dt;
  int frames;
  int expectedSteps;
};

class PhysicsStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepsTest, FixedStepsFollowAccumulatedTime) {
  TestRuntime t;
  auto& sys = t->AddService(std::make_unique<CountingSystem>());
  t.Frames(GetParam().frames, GetParam().dt);
  EXPECT_EQ(GetParam().expectedSteps, sys.steps);
}

// The first four rows add up to exactly 1 s, so an accumulator that falls short through rounding
// would give 49 instead of 50.
INSTANTIATE_TEST_SUITE_P(FrameTimes, PhysicsStepsTest,
                         ::testing::Values(StepCase{0.02f, 50, 50},         // one step a frame
                                           StepCase{1.0f / 60.0f, 60, 50},  // 1 s at 60 fps
                                           StepCase{0.05f, 20, 50},         // 2.5 steps a frame
                                           StepCase{0.01f, 100, 50},        // a step every other frame
                                           StepCase{2.0f, 3, 49}));         // frame time clamped to 0.333 s

TEST_F(FrameTest, TimeScaleZeroFreezesGameTimeCallsRoutinesAndPhysics) {
  auto& sys = t->AddService(std::make_unique<CountingSystem>());
  GameObject* obj = t->CreateObject("a");
  auto* r = obj->AddComponent<Recorder>();
  r->Invoke("Bump", 0.5f);
  int routineSteps = 0;
  // The counter is a parameter, not a capture: the coroutine keeps its parameters, but captures
  // would live in the lambda object, which is gone after this statement while the routine still
  // runs.
  r->StartRoutine([](int& n) -> Routine {
    for (;;) {
      co_await Wait(0.1f);
      ++n;
    }
  }(routineSteps));
  t->SetTimeScale(0);
  // 120 * 0.02 = 2.4 s pass in unscaled time only, well beyond the delays of both the call and the
  // routine.
  t.Frames(120, 0.02f);
  EXPECT_EQ(0, r->counter);
  EXPECT_EQ(0, routineSteps);
  EXPECT_EQ(0, sys.steps);
  EXPECT_DOUBLE_EQ(0.0, t->time().time);
  EXPECT_NEAR(2.4, t->time().unscaledTime, 1e-4);
  t->SetTimeScale(1);
  // 0.6 s of game time: enough for the 0.5 s call, which kept its full delay through the freeze,
  // and for about six waits of 0.1 s. The check asks for five, leaving room for a wait that ends a
  // frame late.
  t.Frames(30, 0.02f);
  EXPECT_EQ(1, r->counter);
  EXPECT_GE(routineSteps, 5);
  EXPECT_EQ(30, sys.steps);
}

TEST_F(FrameTest, DelayedCallsByNameRunOnceWhenDue) {
  auto* r = t->CreateObject("a")->AddComponent<Recorder>();
  r->Invoke("Bump", 1.0f);
  r->Invoke("Bump", 3.0f);
  EXPECT_TRUE(r->IsInvoking("Bump"));
  // The three runs take the clock to 0.95, 1.05 and 3.05 s, just before the first call is due,
  // just after it, and past the second.
  t.Seconds(0.95f, 0.05f);
  EXPECT_EQ(0, r->counter);
  t.Seconds(0.1f, 0.05f);
  EXPECT_EQ(1, r->counter);
  t.Seconds(2.0f, 0.05f);
  EXPECT_EQ(2, r->counter);
  EXPECT_FALSE(r->IsInvoking("Bump"));
  r->Invoke("NoSuchOperation", 0);
  // No frame has run since Invoke, so an unknown name is reported by the call itself, not when it
  // falls due.
  EXPECT_TRUE(t.log().Contains("has no operation 'NoSuchOperation'"));
}

TEST_F(FrameTest, DelayedCallToARemovedComponentIsDropped) {
  GameObject* obj = t->CreateObject("a");
  obj->AddComponent<Recorder>()->Invoke("Bump", 0.5f);
  // Destroyed before the first frame, with the call still pending; the second that follows passes
  // its due time of 0.5 s.
  t->Destroy(obj);
  t.Seconds(1.0f);
  SUCCEED();  // reaching here without touching freed memory is the point (run under ASan)
}

TEST_F(FrameTest, RoutinesWaitSecondsAndFramesAndStopWithTheirOwner) {
  GameObject* obj = t->CreateObject("a");
  auto* r = obj->AddComponent<Recorder>();
  std::vector<int64_t> frames;
  r->StartRoutine([](std::vector<int64_t>& out) -> Routine {
    out.push_back(Time().frameCount);
    co_await NextFrame();
    out.push_back(Time().frameCount);
    co_await Wait(1.0f);
    out.push_back(Time().frameCount);
    co_await Wait(10.0f);
    out.push_back(-1);
  }(frames));
  ASSERT_EQ(1u, frames.size());  // ran at once up to its first wait
  // Resumes the routine from NextFrame, and its 1 s wait starts here. Nine more frames reach only
  // 0.9 s; the tenth completes it.
  t.Frames(1, 0.1f);
  ASSERT_EQ(2u, frames.size());
  t.Frames(9, 0.1f);
  EXPECT_EQ(2u, frames.size());
  t.Frames(1, 0.1f);
  ASSERT_EQ(3u, frames.size());
  obj->SetActive(false);  // disabling the owner stops it for good
  obj->SetActive(true);
  // Twice the remaining 10 s wait, so a routine that survived the toggle would have added its -1.
  t.Seconds(20.0f, 0.1f);
  EXPECT_EQ(3u, frames.size());
}

TEST_F(FrameTest, RemovalAfterADelayHappensAtTheEndOfThatFrame) {
  GameObject* obj = t->CreateObject("a");
  GameObject* child = t->CreateObject("child", obj);
  // These references do not keep the objects alive; they turn false once the objects are removed.
  Ref<GameObject> ref(obj), childRef(child);
  t->Destroy(obj, 1.0f);
  t.Seconds(0.9f, 0.1f);
  EXPECT_TRUE(ref);
  // Takes the clock to 1.1 s, so rounding in the sum of 0.1 s frames cannot leave the removal just
  // short of due. The child goes with its parent.
  t.Frames(2, 0.1f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(ref == nullptr);
}

TEST_F(FrameTest, EnableDisableAndDestroyHooks) {
  GameObject* obj = t->CreateObject("a");
  auto* r = obj->AddComponent<Recorder>();
  t.Frames(1, 0.02f);
  Journal::Lines().clear();
  r->SetEnabled(false);
  r->SetEnabled(true);
  obj->SetActive(false);
  t.Frames(1, 0.02f);  // inactive: no frame hooks
  obj->SetActive(true);
  // Removal waits for the end of the frame: the update hooks below still run once before OnDisable
  // and OnDestroy. Neither Awake nor Start is repeated after the object is switched back on.
  t->Destroy(obj);
  t.Frames(1, 0.02f);
  EXPECT_EQ(
      (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.FixedUpdate",
                                "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}),
      Journal::Lines());
}

TEST_F(FrameTest, InactiveObjectWakesWhenActivated) {
  GameObject* parent = t->CreateObject("p");
  parent->SetActive(false);
  // The child itself is not switched off; its parent's state alone holds back Awake.
  GameObject* child = t->CreateObject("c", parent);
  child->AddComponent<Recorder>();
  EXPECT_TRUE(Journal::Lines().empty());
  parent->SetActive(true);
  EXPECT_EQ((std::vector<std::string>{"r.Awake", "r.OnEnable"}), Journal::Lines());
}

TEST_F(FrameTest, DispatchListsHoldOnlyComponentsWithTheHook) {
  // Overrides no hook, so its ten instances must not add to the Update list.
  class Quiet : public Component {};
  TypeRegistry::Global().Register<Quiet>("QuietForDispatchTest");
  for (int i = 0; i < 10; ++i) t->CreateObject("q")->AddComponent<Quiet>();
  auto* r = t->CreateObject("r")->AddComponent<Recorder>();
  EXPECT_EQ(1u, t->DispatchCount(FrameList::Update));
  r->SetEnabled(false);
  // No frame runs in between: disabling takes the component off the list at once.
  EXPECT_EQ(0u, t->DispatchCount(FrameList::Update));
}

}  // namespace
}  // namespace ih::test

namespace ih::test {
namespace {

TEST(MathTest, NumbersReadAsPlayersWriteThem) {
  const std::pair<float, const char*> cases[] = {{55, "55"},    {3, "3"},        {3.5f, "3.5"}, {120, "120"},
                                                 {0.1f, "0.1"}, {40.5f, "40.5"}, {-2, "-2"},    {0, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(text, FormatNumber(value)) << value;
}

TEST(MathTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 90, 0}, {30, 45, 10}, {270, 90, 0}, {10, 200, 350}};
  for (const Vec3& e : cases) {
    const Quat q = EulerDegrees(e);
    const Quat back = EulerDegrees(ToEulerDegrees(q));
    // Compares rotations, not angles, since different angle triples can describe the same turn.
    // The absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(1.0f, std::abs(glm::dot(q, back)), 1e-5f) << e.x << " " << e.y << " " << e.z;
  }
  // a positive turn about y takes forward toward right
  const Vec3 f = EulerDegrees(0, 90, 0) * kForward;
  EXPECT_NEAR(1.0f, f.x, 1e-5f);
}

TEST(LogOnceTest, EachRuntimeReportsATopicOnce) {
  // The second runtime must report the topic again, so what was already said has to be remembered
  // per runtime, not per process.
  for (int run = 0; run < 2; ++run) {
    TestRuntime t;
    t->LogOnce("topic", "said once");
    t->LogOnce("topic", "said once");
    EXPECT_EQ(1, t.log().Count("said once")) << "runtime " << run;
  }
}

}  // namespace
}  // namespace ih::test
