// Walking agents cost the frame loop no allocations.
#include <gtest/gtest.h>

#include "platform/nav/NavTestWorld.h"
#include "support/CountAllocations.h"

namespace ih::test {
namespace {

// Twenty agents walk round a wall while allocations are counted over 120 frames. One agent per
// frame gets a new destination, so replanning is measured too. The 30 frames beforehand keep
// start-up allocations out, and the final speed check shows that the agents were really walking.
TEST(NavAllocationTest, WalkingAgentsAllocateNothing) {
  NavTestWorld w;
  w.Ground();
  w.Obstacle({0, 0, 0}, {1, 2, 12});
  ASSERT_TRUE(w.nav.Bake());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 20; ++i) agents.push_back(w.Agent({-12, 0, -10.0f + static_cast<float>(i)}));
  for (NavMeshAgent* agent : agents) agent->SetDestination({12, 0, 0});
  w.t.Frames(30);
  const long before = ih::test::AllocationCount();
  for (int frame = 0; frame < 120; ++frame) {
    agents[static_cast<size_t>(frame) % agents.size()]->SetDestination({12, 0, frame % 2 ? 3.0f : -3.0f});
    w.t.Frames(1);
  }
  EXPECT_EQ(0, ih::test::AllocationCount() - before);
  EXPECT_GT(glm::length(agents[0]->velocity()), 0.1f);
}

}  // namespace
}  // namespace ih::test
