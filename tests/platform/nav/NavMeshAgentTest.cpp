// Agents moved by the crowd over a baked mesh: paths around obstacles, stopping, off-mesh cases, time.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/nav/NavTestWorld.h"

namespace ih::test {
namespace {

// Ground 30 x 30 with a wall across the straight line from start to goal.
struct WallCourse : NavTestWorld {
  static constexpr Vec3 kStart{-10, 0, 0};
  static constexpr Vec3 kGoal{10, 0, 0};
  WallCourse() {
    Ground();
    Obstacle({0, 0, 0}, {1, 2, 12});
    // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(nav.Bake());
  }
};

// Distance over the ground, leaving out height, because the mesh surface may lie slightly above or
// below the goal's y.
float Horizontal(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

TEST(NavMeshAgentTest, CrossesTheMeshAroundTheObstacleAndStopsShortOfTheGoal) {
  WallCourse w;
  NavMeshAgent* agent = w.Agent(WallCourse::kStart);
  agent->stoppingDistance = 1.0f;
  ASSERT_TRUE(agent->SetDestination(WallCourse::kGoal));
  EXPECT_TRUE(agent->isOnNavMesh());
  w.t.Frames(1);
  const float first = agent->remainingDistance();
  // Rounding the wall's end at z = 6 with a radius of 0.5 gives about 2 * sqrt(10² + 6.5²) = 23.9.
  EXPECT_GT(first, 22.0f);  // the way round the wall, longer than the straight 20
  EXPECT_LT(first, 30.0f);

  float widest = 0;
  float last = first;
  bool steadilyCloser = true;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    w.t.Frames(1);
    // An agent that has just set off is slow as well, so standing still counts as arrival only
    // after 30 frames. The loop is capped at 20 seconds.
    if (frame > 30 && glm::length(agent->velocity()) < 0.01f) break;
    const Vec3 p = agent->transform().position();
    widest = std::max(widest, std::abs(p.z));
    // The wall reaches 0.5 in x and 6 in z; the wider limits also keep the agent's body, not just
    // its centre, out of it.
    EXPECT_FALSE(std::abs(p.x) < 1.0f && std::abs(p.z) < 6.4f) << "inside the wall at " << p.x << ", " << p.z;
    const float left = agent->remainingDistance();
    // Allows tiny rises between frames, while a detour or a turn back would still show.
    if (left > last + 0.05f) steadilyCloser = false;
    last = left;
  }
  EXPECT_TRUE(steadilyCloser);
  EXPECT_GT(widest, 6.0f);  // went round the end of the wall
  EXPECT_NEAR(1.0f, agent->remainingDistance(), 0.25f);
  EXPECT_NEAR(1.0f, Horizontal(agent->transform().position(), WallCourse::kGoal), 0.3f);
  EXPECT_NEAR(0.0f, agent->transform().position().y, 0.15f);
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
  // It faces where it was going: toward the goal, upright.
  const Vec3 forward = agent->transform().forward();
  EXPECT_GT(forward.x, 0.7f);
  EXPECT_NEAR(0.0f, forward.y, 1e-4f);
}

TEST(NavMeshAgentTest, DestinationOffTheMeshLeadsToTheNearestPointOnIt) {
  WallCourse w;
  NavMeshAgent* agent = w.Agent({8, 0, 8});
  // The target lies far beyond the ground and above it. destination() then reports the point it
  // was moved to, near 15 - 0.5 - 0.3 = 14.2 in x, not the one asked for.
  ASSERT_TRUE(agent->SetDestination({40, 6, 0}));
  // The mesh ends about one agent radius (and a ledge cell) inside the ground's edge at x = 15.
  EXPECT_NEAR(14.2f, agent->destination().x, 0.4f);
  EXPECT_NEAR(0.0f, agent->destination().z, 0.35f);
  EXPECT_NEAR(0.0f, agent->destination().y, 0.15f);
  w.RunUntilAtRest(*agent, 10);
  EXPECT_LT(Horizontal(agent->transform().position(), agent->destination()), 0.3f);
  EXPECT_LT(agent->remainingDistance(), 0.3f);
}

TEST(NavMeshAgentTest, AgentFarOffTheMeshLogsOnceAndStands) {
  WallCourse w;
  NavMeshAgent* agent = w.Agent({100, 0, 100}, "Stray");
  EXPECT_FALSE(agent->SetDestination(WallCourse::kGoal));
  w.t.Frames(120);
  EXPECT_EQ(1, w.t.log().Count("NavMeshAgent on 'Stray' is not on the navigation mesh"));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(Vec3(100, 0, 100), agent->transform().position());
  // Infinite, not 0, so that a stray agent cannot be mistaken for one that has arrived.
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  // Once moved onto the mesh it follows the destination it was given.
  agent->transform().SetPosition(WallCourse::kStart);
  w.t.Frames(5);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_GT(glm::length(agent->velocity()), 0.1f);
}

TEST(NavMeshAgentTest, TimeScaleZeroFreezesAgents) {
  WallCourse w;
  NavMeshAgent* agent = w.Agent(WallCourse::kStart);
  agent->SetDestination(WallCourse::kGoal);
  w.t.Frames(30);
  const Vec3 position = agent->transform().position();
  const Quat rotation = agent->transform().rotation();
  w.t->SetTimeScale(0);
  w.t.Frames(60);
  // Exact equality: with time stopped not even a rounding step is allowed.
  EXPECT_EQ(position, agent->transform().position());
  EXPECT_EQ(rotation, agent->transform().rotation());
  w.t->SetTimeScale(1);
  w.t.Frames(10);
  // No new destination was given, so the agent must have kept its path through the freeze.
  EXPECT_GT(glm::distance(position, agent->transform().position()), 0.2f);
}

TEST(NavMeshAgentTest, StoppedAgentHoldsItsPathAndResetPathForgetsIt) {
  WallCourse w;
  NavMeshAgent* agent = w.Agent(WallCourse::kStart);
  agent->SetDestination(WallCourse::kGoal);
  w.t.Frames(60);
  agent->isStopped = true;
  w.t.Frames(60);  // brakes within a second
  const Vec3 held = agent->transform().position();
  const float left = agent->remainingDistance();
  w.t.Frames(30);
  EXPECT_LT(glm::distance(held, agent->transform().position()), 0.01f);
  EXPECT_NEAR(left, agent->remainingDistance(), 0.01f);
  EXPECT_TRUE(agent->hasPath());

  agent->isStopped = false;
  w.t.Frames(30);
  // Clearing the flag alone is enough to go on, because stopping kept the path.
  EXPECT_LT(agent->remainingDistance(), left - 1.0f);

  agent->ResetPath();
  w.t.Frames(60);
  EXPECT_FALSE(agent->hasPath());
  // Without a path the distance is 0 and the destination is the agent's own position, unlike an
  // agent off the mesh, whose distance is infinite.
  EXPECT_EQ(0.0f, agent->remainingDistance());
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
  EXPECT_EQ(agent->transform().position(), agent->destination());
}

TEST(NavMeshAgentTest, ObjectMovedByCodeTakesTheAgentAlong) {
  WallCourse w;
  NavMeshAgent* agent = w.Agent(WallCourse::kStart);
  agent->SetDestination(WallCourse::kGoal);
  w.t.Frames(30);
  // Set through the transform, not Warp: the agent must take up the new place and still head for
  // its old goal without being told again.
  agent->transform().SetPosition({8, 0, -8});
  w.t.Frames(1);
  EXPECT_LT(Horizontal(agent->transform().position(), {8, 0, -8}), 0.2f);
  w.RunUntilAtRest(*agent, 10);
  EXPECT_LT(Horizontal(agent->transform().position(), WallCourse::kGoal), 0.3f);

  EXPECT_TRUE(agent->Warp({-8, 0, 8}));
  // A warp off the mesh reports false but moves the object all the same.
  EXPECT_FALSE(agent->Warp({60, 0, 0}));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(Vec3(60, 0, 0), agent->transform().position());
}

// More agents than the crowd first holds, some removed on the way: the rest still arrive.
TEST(NavMeshAgentTest, ManyAgentsComeAndGo) {
  WallCourse w;
  std::vector<NavMeshAgent*> agents;
  // A grid of 8 columns 1 apart and 10 rows 3 apart: agent 13 is in column 5, row 1, and starts at
  // (-8, 0, -9).
  for (int i = 0; i < 80; ++i) {
    NavMeshAgent* agent =
        w.Agent({-13.0f + static_cast<float>(i % 8), 0, -12.0f + 3.0f * static_cast<float>(i / 8)});
    agent->radius = 0.3f;
    agent->stoppingDistance = 4.0f;
    agent->SetDestination(WallCourse::kGoal);
    agents.push_back(agent);
  }
  w.t.Frames(60);
  // Removes the even entries in mid-walk. Their pointers are dead from then on, which is why the
  // last loop starts at 1 and steps by 2.
  for (size_t i = 0; i < agents.size(); i += 2) w.t->Destroy(&agents[i]->gameObject());
  w.t.Frames(60 * 25);
  for (size_t i = 1; i < agents.size(); i += 2) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(agents[i]->isOnNavMesh());
    // Wider than the stopping distance of 4, because 40 agents crowding one goal keep each other
    // at a distance.
    EXPECT_LT(Horizontal(agents[i]->transform().position(), WallCourse::kGoal), 9.0f);
  }
}

}  // namespace
}  // namespace ih::test
