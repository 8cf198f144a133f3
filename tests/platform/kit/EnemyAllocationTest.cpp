// Fighters chasing and striking, and the mini-map following and marking them, allocate nothing per frame.
// (This file holds the kit tests' one copy of the counting allocator.)
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "platform/kit/MiniMap.h"
#include "support/CountAllocations.h"

namespace ih::test {
namespace {

using EnemyAllocationTest = EnemyFixture;

TEST_F(EnemyAllocationTest, ChasingStrikingAndTheMapAllocateNothing) {
  Arena();
  // A bare target, so only the fighters' and the map's work is counted.
  GameObject* target = Object("Target", {0, 0, 0});
  target->SetTag("Player");
  Object("Crate", {3, 0, 3})->SetTag("rampage");
  EnemyAI* near = Fighter({0, 0, 6});
  EnemyAI* far = Fighter({-12, 0, 12});
  far->sightRange = 40;
  auto* map = Object("MiniMap")->AddComponent<MiniMap>();
  map->SetTarget(target);

  t.Seconds(3);
  ASSERT_EQ(near->state(), EnemyState::Attack);
  const long before = AllocationCount();
  for (int i = 0; i < 240; ++i) {
    target->transform().SetRotation(AngleAxisDegrees(i * 1.5f, kUp));  // the map turns with it
    t.Frames(1);
  }
  EXPECT_EQ(AllocationCount() - before, 0);
  EXPECT_EQ(far->state(), EnemyState::Attack) << "the frames did chase and strike";
}

}  // namespace
}  // namespace ih::test
