// Walking agents cost the frame loop no allocations.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/nav/NavTestWorld.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace ih::test {
namespace {

TEST(NavAllocationTest, WalkingAgentsAllocateNothing) {
  NavTestWorld w;
  w.Ground();
  w.Obstacle({0, 0, 0}, {1, 2, 12});
  ASSERT_TRUE(w.nav.Bake());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 20; ++i) agents.push_back(w.Agent({-12, 0, -10.0f + static_cast<float>(i)}));
  for (NavMeshAgent* agent : agents) agent->SetDestination({12, 0, 0});
  w.t.Frames(30);
  const long before = gAllocations.load();
  for (int frame = 0; frame < 120; ++frame) {
    agents[static_cast<size_t>(frame) % agents.size()]->SetDestination({12, 0, frame % 2 ? 3.0f : -3.0f});
    w.t.Frames(1);
  }
  EXPECT_EQ(0, gAllocations.load() - before);
  EXPECT_GT(glm::length(agents[0]->velocity()), 0.1f);
}

}  // namespace
}  // namespace ih::test
