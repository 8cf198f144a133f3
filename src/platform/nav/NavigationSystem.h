// The navigation back end: bakes one navigation mesh from the scene's NavWalkable and NavObstacle
// objects when a scene loads (or takes the one kept in the cache folder from an earlier bake of the same
// geometry), and moves every NavMeshAgent with a Detour crowd in game time. Agents close to the active
// object tagged "Player" are kept apart by CloseSteering; those far from it more coarsely by the crowd.
//   rt.AddService(std::make_unique<NavigationSystem>(rt, dataFolder / "cache" / "navmesh"));
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/nav/CloseSteering.h"
#include "platform/nav/DetourHandles.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavMeshCache.h"

namespace ih {

class NavMeshAgent;
class Runtime;

class NavigationSystem : public System {
 public:
  // Without a cache folder every scene load bakes.
  explicit NavigationSystem(Runtime& runtime, std::filesystem::path cacheFolder = {});
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  void SceneLoaded() override { Bake(); }
  void ReportCounters(CounterSink& sink) const override {
    sink.Count("agents", static_cast<int64_t>(agents_.size()));
  }
  // Bakes the mesh from the walkable and obstacle objects active now and puts every agent on it anew.
  // Returns whether there is a mesh.
  bool Bake();
  bool hasNavMesh() const { return mesh_ != nullptr; }
  int polygonCount() const { return polygons_; }
  const NavBakeSettings& settings() const { return settings_; }
  // The mesh point nearest `point`, searched within `halfExtents` of it; false when none is there.
  bool FindNearestPoint(Vec3 point, Vec3 halfExtents, Vec3& onMesh) const;
  // Moves every agent on by `dt` seconds and brings their objects along. The agents' frame hook calls it
  // once per frame with the frame's game time.
  void Step(float dt);

 private:
  friend class NavMeshAgent;
  struct PathPoint {
    dtPolyRef poly = 0;
    Vec3 point{0};
  };

  void Attach(NavMeshAgent& agent);
  void Detach(NavMeshAgent& agent);
  void StepThisFrame();
  bool Place(NavMeshAgent& agent);
  void Unplace(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Vec3 position);
  bool SendTarget(NavMeshAgent& agent);
  void ResetTarget(NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent) const;
  Vec3 Velocity(const NavMeshAgent& agent) const;

  void ClearMesh();
  bool MakeCrowd(int capacity);
  bool GrowCrowd();
  bool Nearest(Vec3 point, Vec3 halfExtents, PathPoint& out) const;
  bool NearestAnywhere(Vec3 point, PathPoint& out) const;
  float PathLength(const dtCrowdAgent& crowdAgent) const;
  float DistanceLeft(const dtCrowdAgent& crowdAgent, const NavMeshAgent& agent, float enough) const;
  void UpdateParams(NavMeshAgent& agent, const dtCrowdAgent& crowdAgent);
  void FollowCrowd(NavMeshAgent& agent, float dt);
  void SteerClose(float dt);
  bool Park(NavMeshAgent& agent);

  Runtime& runtime_;
  NavBakeSettings settings_;
  NavMeshCache cache_;
  NavMeshPtr mesh_;
  NavQueryPtr query_;
  CrowdPtr crowd_;
  dtQueryFilter filter_;
  Bounds meshBounds_;
  int polygons_ = 0;
  int crowdCapacity_ = 0;
  std::vector<NavMeshAgent*> agents_;
  int64_t steppedFrame_ = -1;
  Vec3 focus_{0};  // where the player stands this frame
  bool hasFocus_ = false;
  mutable std::vector<float> straightPath_;  // scratch for path lengths, sized once
  CloseSteering closeSteering_;
  std::vector<CloseSteering::Agent> steered_;  // this frame's, by place in steeredAgents_
  std::vector<NavMeshAgent*> steeredAgents_;
};

}  // namespace ih
