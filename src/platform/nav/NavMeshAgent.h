// A character moved over the navigation mesh by the navigation system's crowd: given a destination it
// walks there along the mesh in game time, steers around other agents, brakes and stops within
// stoppingDistance. The object's position is the agent's feet and follows the agent on the mesh surface;
// with updateRotation the object also turns (about y only) toward where it is moving. An agent joins the
// mesh on its first frame, or when it is first given a destination.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  ~NavMeshAgent() override;

  float speed = 3.5f;             // top speed, units per second
  float acceleration = 8.0f;      // units per second squared, for speeding up and braking
  float angularSpeed = 120.0f;    // turn speed, degrees per second
  float stoppingDistance = 0.0f;  // the agent stops this far short of its destination, along the path
  float radius = 0.5f;            // kept clear of other agents
  float height = 2.0f;
  bool updateRotation = true;
  bool isStopped = false;  // holds the agent where it is; its path is kept and followed again when cleared

  void Fields(FieldVisitor& v) override {
    v("speed", speed);
    v("acceleration", acceleration);
    v("angularSpeed", angularSpeed);
    v("stoppingDistance", stoppingDistance);
    v("radius", radius);
    v("height", height);
    v("updateRotation", updateRotation);
  }
  static void Describe(TypeBuilder<NavMeshAgent>& t) { t.Op<&NavMeshAgent::ResetPath>("ResetPath"); }

  // Heads for the point of the mesh nearest `target` (or the nearest point it can reach). False when the
  // agent is not on a navigation mesh now; the destination is kept and followed once it is.
  bool SetDestination(Vec3 target);
  // The point the agent is heading for: on the mesh once the agent is on it; its position when it has none.
  Vec3 destination() const;
  bool hasPath() const { return hasDestination_; }
  // Distance left along the path: 0 without a destination; to the nearest reachable point when the
  // destination lies beyond reach; while a new path is being found, the current path plus the straight
  // line from its end to the destination; infinite when no path was found or the agent is off the mesh.
  float remainingDistance() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0 || parked_; }
  Vec3 velocity() const;
  // Moves the agent (and its object) to the mesh point nearest `position`, keeping its destination.
  // False when that is off the mesh: the object moves there and stands.
  bool Warp(Vec3 position);
  // Forgets the destination; the agent slows to a stop.
  void ResetPath();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  uint32_t systemIndex_ = 0;  // place in the system's agent list
  int crowdIndex_ = -1;       // -1 while not on the mesh or parked
  bool parked_ = false;       // on the mesh, standing with nowhere to go, out of the crowd
  int stillFrames_ = 0;       // frames it has stood with nowhere to go
  Vec3 requested_{0};         // destination as asked for
  Vec3 destination_{0};       // on the mesh once resolved
  bool hasDestination_ = false;
  bool targetSent_ = false;  // the crowd has the current destination
  bool reportedOffMesh_ = false;
  bool reportedNoSystem_ = false;
  Vec3 syncedPosition_{0};                    // where the crowd last put the object
  float closeHeading_ = 0;                    // CloseSteering's last choice of heading off the path
  uint32_t failedPlaceVersion_ = UINT32_MAX;  // transform version of the last failed placement
};

}  // namespace ih
