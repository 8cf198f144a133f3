// Steering close to the player: two agents walking at each other pass without touching, a crowd pressing on
// one point keeps its members apart, agents held still are left alone; and an agent standing with nowhere
// to go leaves the crowd and comes back when sent somewhere, on the mesh all along.
#include <gtest/gtest.h>

#include "NavTestWorld.h"
#include "platform/nav/CloseSteering.h"

namespace ih::test {
namespace {

// Moves plain records as the crowd would between two steerings (towards their goals, slowing down within
// 2 units of them), for `frames` frames of 1/60 s.
void Walk(std::vector<CloseSteering::Agent>& agents, const std::vector<Vec3>& goals, int frames) {
  CloseSteering steering;
  for (int f = 0; f < frames; ++f) {
    for (size_t i = 0; i < agents.size(); ++i) {
      const Vec3 to = goals[i] - agents[i].position;
      const float left = glm::length(to);
      agents[i].velocity = left > 0.05f ? to / left * agents[i].maxSpeed * std::min(1.0f, left / 2) : Vec3(0);
    }
    steering.Steer(agents, f);
    for (CloseSteering::Agent& a : agents) a.position += a.velocity / 60.0f;
  }
}

float ClosestApproach(std::vector<CloseSteering::Agent> agents, const std::vector<Vec3>& goals) {
  float closest = 1e9f;
  for (int f = 0; f < 240; ++f) {
    Walk(agents, goals, 1);
    for (size_t i = 0; i < agents.size(); ++i)
      for (size_t j = i + 1; j < agents.size(); ++j)
        closest = std::min(closest, glm::distance(agents[i].position, agents[j].position));
  }
  return closest;
}

CloseSteering::Agent Walker(Vec3 at, bool steer = true) {
  CloseSteering::Agent a;
  a.position = at;
  a.radius = 0.5f;
  a.maxSpeed = 3;
  a.steer = steer;
  return a;
}

TEST(CloseSteeringTest, AgentsWalkingAtEachOtherPassWithoutTouching) {
  const std::vector<CloseSteering::Agent> agents = {Walker({-5, 0, 0}), Walker({5, 0, 0.05f})};
  const std::vector<Vec3> goals = {{5, 0, 0}, {-5, 0, 0}};
  EXPECT_GE(ClosestApproach(agents, goals), 0.9f) << "two radii, nearly";
  std::vector<CloseSteering::Agent> unsteered = agents;
  for (CloseSteering::Agent& a : unsteered) a.steer = false;
  EXPECT_LT(ClosestApproach(unsteered, goals), 0.2f) << "without steering they walk through each other";
}

TEST(CloseSteeringTest, ACrowdPressingOnOnePointKeepsApartAndAStillAgentIsLeftAlone) {
  std::vector<CloseSteering::Agent> agents;
  std::vector<Vec3> goals;
  for (int i = 0; i < 12; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / 12;
    agents.push_back(Walker({std::cos(angle) * 6, 0, std::sin(angle) * 6}));
    goals.push_back(Vec3(0));
  }
  agents.push_back(Walker({0, 0, 0}, false));  // striking where the others head
  goals.push_back(Vec3(0));
  Walk(agents, goals, 300);
  EXPECT_EQ(agents.back().position, Vec3(0)) << "held still: not steered";
  float closest = 1e9f;
  for (size_t i = 0; i + 1 < agents.size(); ++i)
    for (size_t j = i + 1; j + 1 < agents.size(); ++j)
      closest = std::min(closest, glm::distance(agents[i].position, agents[j].position));
  EXPECT_GT(closest, 0.6f);
}

TEST(NavParkingTest, AnAgentWithNowhereToGoLeavesTheCrowdAndComesBackWhenSent) {
  NavTestWorld w;
  w.Ground();
  ASSERT_TRUE(w.nav.Bake());
  NavMeshAgent* agent = w.Agent({0, 0, 0});
  w.t.Frames(60);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(agent->velocity(), Vec3(0));
  agent->transform().SetPosition({3, 0, 0});  // moved by code while standing: it stands there
  w.t.Frames(2);
  EXPECT_EQ(agent->transform().position(), Vec3(3, 0, 0));
  EXPECT_TRUE(agent->SetDestination({3, 0, 8}));
  w.RunUntilAtRest(*agent, 6);
  EXPECT_NEAR(agent->transform().position().z, 8, 0.3f);
}

}  // namespace
}  // namespace ih::test
