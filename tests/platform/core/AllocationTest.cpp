// The steady frame loop allocates nothing.
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/TestTypes.h"
#include "support/CountAllocations.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// Measures heap allocations as the difference between two readings of AllocationCount, around many
// frames and around many event calls. Mover gives the frames real work by moving, turning and
// reading transforms, and its Ping is the target of delayed calls and event bindings. Anything
// that may allocate, such as registering, creating objects or adding listeners, has to happen
// before the first reading.
class Mover : public Component {
 public:
  void Update() override {
    transform().SetLocalPosition(transform().localPosition() + Vec3(0, 0, Time().deltaTime));
  }
  void FixedUpdate() override { transform().Rotate(Vec3(0, 1, 0)); }
  void LateUpdate() override { (void)transform().position(); }
  void Ping() { ++pings; }
  int pings = 0;
  static void Describe(TypeBuilder<Mover>& t) { t.Op<&Mover::Ping>("Ping"); }
};

TEST(AllocationTest, SteadyFramesAllocateNothing) {
  TypeRegistry::Global().Register<Mover>("AllocMover");
  TestRuntime t;
  std::vector<Mover*> movers;
  // Each pass adds a Mover to a parent and another to its child, 400 in all, so transforms are
  // also read through a moving parent.
  for (int i = 0; i < 200; ++i) {
    GameObject* parent = t->CreateObject("p");
    movers.push_back(parent->AddComponent<Mover>());
    t->CreateObject("c", parent)->AddComponent<Mover>();
  }
  // warm up: lists, delayed-call and removal buffers reach their working size
  for (int i = 0; i < 10; ++i) {
    movers[0]->Invoke("Ping", 0);
    t.Frames(1, 0.02f);
  }
  const long before = ih::test::AllocationCount();
  for (int i = 0; i < 100; ++i) {
    movers[0]->Invoke("Ping", 0);  // a delayed call a frame stays inside the reserved buffers
    t.Frames(1, 0.02f);
  }
  EXPECT_EQ(0, ih::test::AllocationCount() - before);
  // 10 warm-up calls and 100 measured ones: each ran within its own frame, so the zero above does
  // not come from calls that were dropped.
  EXPECT_EQ(110, movers[0]->pings);
}

TEST(AllocationTest, InvokingAnEventAllocatesNothing) {
  TypeRegistry::Global().Register<Mover>("AllocMover");
  TestRuntime t;
  GameObject* target = t->CreateObject("target");
  Mover* mover = target->AddComponent<Mover>();
  Event<int> clicked;
  // The event gets both kinds of receiver, a binding that finds Ping by name and a listener added
  // in code, so both paths are measured.
  clicked.bindings.push_back({target, "", "Ping", std::nullopt});
  int heard = 0;
  clicked.AddListener([&heard](int n) { heard += n; });
  const long before = ih::test::AllocationCount();
  for (int i = 0; i < 100; ++i) clicked.Invoke(1);
  EXPECT_EQ(0, ih::test::AllocationCount() - before);
  EXPECT_EQ(100, heard);
  EXPECT_EQ(100, mover->pings);
}

}  // namespace
}  // namespace ih::test
