// Physics steps of a steady scene, with contacts, trigger entries and queries, allocate nothing on our side.
// (Bullet's own bounding-volume tree takes a small node from the heap now and then as objects move; that is
// its allocator, not counted here.)

#include "PhysicsFixture.h"
#include "support/CountAllocations.h"

namespace ih::test {
namespace {

using PhysicsAllocationTest = PhysicsFixture;

TEST_F(PhysicsAllocationTest, SteadyStepsAllocateNothing) {
  Ground();
  for (int i = 0; i < 20; ++i)
    Probe(DynamicBox("Box", {static_cast<float>(i % 5) * 2, 0.5f, static_cast<float>(i / 5) * 2}));
  GameObject* zone = FixedBox("Zone", {20, 1, 0});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject* visitor = DynamicSphere("Visitor", {20, 1, 0});
  Body(visitor).SetKinematic(true);
  ContactProbe& probe = Probe(visitor);
  probe.triggers.reserve(200);
  std::vector<Collider*> found;
  found.reserve(64);
  RaycastHit hit;
  const auto frame = [&](int i) {
    visitor->transform().SetPosition({20, 1, i % 4 < 2 ? 0.0f : 5.0f});  // in for two steps, out for two
    Steps(1);
    world->Raycast({0, 5, 0}, -kUp, hit);
    world->OverlapSphere({0, 0.5f, 0}, 3, found);
  };
  for (int i = 0; i < 100; ++i) frame(i);  // bodies settle, buffers reach their working size

  const long before = ih::test::AllocationCount();
  for (int i = 0; i < 100; ++i) frame(i);
  EXPECT_EQ(0, ih::test::AllocationCount() - before);
  EXPECT_EQ(50u, probe.triggers.size());
}

}  // namespace
}  // namespace ih::test
