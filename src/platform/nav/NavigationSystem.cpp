#include "platform/nav/NavigationSystem.h"

#include <DetourCommon.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavWalkable.h"

namespace ih {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kQueryNodes = 2048;
constexpr int kMinCrowdCapacity = 64;
constexpr int kMaxPathPoints = 260;            // a crowd path holds at most 256 polygons
constexpr float kMovedByCode = 1e-3f;          // the object was moved by other code: the agent follows it
constexpr float kTurnMinSpeed = 0.1f;          // slower than this the agent keeps its heading
constexpr Vec3 kNearTarget{2.0f, 4.0f, 2.0f};  // first search box around a destination
constexpr const char* kFocusTag = "Player";
constexpr float kGridRadiusScale = 3;
// Each agent looks for a shortcut along its path (a ray over the mesh) every this many frames, in turn.
constexpr int kShortcutFrames = 4;
// An agent that has stood this many frames with nowhere to go leaves the crowd until it is sent somewhere
// or moved: the crowd's every step looks for the neighbours of each of its agents.
constexpr int kParkFrames = 30;
constexpr float kStillSpeed = 0.01f;
// How an agent is steered, by its distance from the focus. Close in, where fighters press round the
// player, our own steering keeps agents apart (CloseSteering) and the crowd only follows paths and resolves
// touches; beyond that the crowd also keeps agents apart, minding only the agents they touch (within two
// radii): out of sight, in a crowd standing there, a wider search walks dozens of neighbours of which only
// the nearest few are used.
struct SteerDetail {
  float beyond;         // from this distance to the focus on
  float neighbourSpan;  // radii within which the crowd looks for other agents
  unsigned char flags;
  bool close;  // steered by CloseSteering
};
constexpr SteerDetail kDetails[] = {
    {0, 2.5f, DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO, true},
    {12, 2.5f, DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO, true},
    {20, 2, DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION, false},
};

const float* Ptr(const Vec3& v) {
  return &v.x;
}
Vec3 ToVec(const float* p) {
  return {p[0], p[1], p[2]};
}

std::string Quoted(const Component& c) {
  return "'" + c.gameObject().name() + "'";
}

// Without a focus every agent is steered with the finest detail.
const SteerDetail& DetailAt(Vec3 position, const Vec3* focus) {
  if (!focus) return kDetails[0];
  const float distanceSquared =
      (position.x - focus->x) * (position.x - focus->x) + (position.z - focus->z) * (position.z - focus->z);
  const SteerDetail* detail = &kDetails[0];
  for (const SteerDetail& d : kDetails)
    if (distanceSquared >= d.beyond * d.beyond) detail = &d;
  return *detail;
}

dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent, float maxSpeed, const SteerDetail& detail) {
  dtCrowdAgentParams p{};
  p.radius = std::max(0.05f, agent.radius);
  p.height = std::max(0.1f, agent.height);
  p.maxAcceleration = std::max(0.0f, agent.acceleration);
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = p.radius * detail.neighbourSpan;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  // An agent held still has nothing to steer: separation's push is cut to its top speed; shortening its path
  // can wait until it moves again.
  p.updateFlags = maxSpeed > 0 ? detail.flags : 0;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

// Moves a yaw angle toward another by at most maxStep degrees, the short way round.
float TurnToward(float from, float to, float maxStep) {
  const float delta = std::remainder(to - from, 360.0f);
  return from + std::clamp(delta, -maxStep, maxStep);
}

float YawOf(Vec3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace

NavigationSystem::NavigationSystem(Runtime& runtime, std::filesystem::path cacheFolder)
    : runtime_(runtime),
      cache_(std::move(cacheFolder)),
      straightPath_(static_cast<size_t>(kMaxPathPoints) * 3) {}

NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* agent : agents_) {
    agent->system_ = nullptr;
    agent->crowdIndex_ = -1;
  }
}

// ---- baking ----

bool NavigationSystem::Bake() {
  ClearMesh();
  NavGeometry geometry;
  const NavMeshSettings* sceneSettings = nullptr;
  std::vector<NavWalkable*> walkables;
  std::vector<NavObstacle*> obstacles;
  bool anyAgent = false;
  for (GameObject* obj : runtime_.objects()) {
    if (!obj->activeInHierarchy()) continue;
    anyAgent = anyAgent || obj->GetComponent<NavMeshAgent>() != nullptr;
    walkables.clear();
    obstacles.clear();
    obj->GetComponents(walkables);
    obj->GetComponents(obstacles);
    for (const NavWalkable* w : walkables)
      if (w->enabled()) w->AddTo(geometry);
    for (const NavObstacle* o : obstacles)
      if (o->enabled()) o->AddTo(geometry);
    if (!sceneSettings) sceneSettings = obj->GetComponent<NavMeshSettings>();
  }
  settings_ = sceneSettings ? sceneSettings->settings.Checked("NavMeshSettings on " + Quoted(*sceneSettings))
                            : NavBakeSettings{};
  if (!geometry.HasWalkable()) {
    // Only worth a word when something would walk: menus have neither ground nor agents.
    if (anyAgent)
      Log("Navigation: the scene has no walkable objects; no navigation mesh, agents stand still");
    return false;
  }

  const auto started = std::chrono::steady_clock::now();
  const uint64_t key = NavMeshCache::KeyOf(geometry, settings_);
  std::string problem;
  NavBakeResult baked = cache_.Load(runtime_.activeScene(), key, problem);
  if (!problem.empty())
    Log("Navigation: the kept mesh " + cache_.FileFor(runtime_.activeScene()).string() + " cannot be used (" +
        problem + "); baking it anew");
  const bool kept = baked.mesh != nullptr;
  if (!kept) {
    baked = BakeNavMesh(geometry, settings_);
    if (!baked.notice.empty()) Log("Navigation: " + baked.notice);
    if (!baked.mesh) {
      Log("Navigation mesh bake failed: " + baked.error + "; agents stand still");
      return false;
    }
    if (cache_.enabled() && !cache_.Store(runtime_.activeScene(), key, baked, problem))
      Log("Navigation: the baked mesh is not kept for the next run (" + problem + ")");
  }
  const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
  NavQueryPtr query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(baked.mesh.get(), kQueryNodes))) {
    Log("Navigation: out of memory for mesh queries; agents stand still");
    return false;
  }
  mesh_ = std::move(baked.mesh);
  query_ = std::move(query);
  meshBounds_ = baked.bounds;
  polygons_ = baked.polygons;
  const int wanted = static_cast<int>(std::bit_ceil(std::max<size_t>(agents_.size(), kMinCrowdCapacity)));
  if (!MakeCrowd(wanted)) {
    Log("Navigation: out of memory for the agent crowd; agents stand still");
    ClearMesh();
    return false;
  }
  Log(std::string(kept ? "Navigation mesh loaded from the cache in " : "Navigation mesh baked in ") +
      std::to_string(static_cast<long long>(std::lround(took.count()))) + " ms (" +
      std::to_string(baked.triangles) + " triangles, " + std::to_string(baked.polygons) + " polygons)");
  return true;
}

void NavigationSystem::ClearMesh() {
  for (NavMeshAgent* agent : agents_) {
    agent->crowdIndex_ = -1;
    agent->parked_ = false;
    agent->targetSent_ = false;
    agent->failedPlaceVersion_ = UINT32_MAX;
  }
  crowd_.reset();
  crowdCapacity_ = 0;
  query_.reset();
  mesh_.reset();
  polygons_ = 0;
}

bool NavigationSystem::MakeCrowd(int capacity) {
  CrowdPtr crowd(dtAllocCrowd());
  // Detour sizes the cells of its neighbour grid from the radius it is given (three of them). Cells of
  // about the near agents' neighbour range let a neighbour search look at a few cells instead of dozens;
  // the radius also widens the box Detour searches to put a lost agent back on the mesh, which does no harm.
  if (!crowd || !crowd->init(capacity, kGridRadiusScale * std::max(0.1f, settings_.agentRadius), mesh_.get()))
    return false;
  crowd_ = std::move(crowd);
  crowdCapacity_ = capacity;
  return true;
}

bool NavigationSystem::GrowCrowd() {
  std::vector<NavMeshAgent*> placed;
  for (NavMeshAgent* agent : agents_)
    if (agent->crowdIndex_ >= 0) placed.push_back(agent);
  if (!MakeCrowd(crowdCapacity_ * 2)) return false;
  // The agents of the old crowd start again where their objects stand, with their destinations.
  for (NavMeshAgent* agent : placed) {
    agent->crowdIndex_ = -1;
    Place(*agent);
  }
  return true;
}

// ---- mesh queries ----

bool NavigationSystem::Nearest(Vec3 point, Vec3 halfExtents, PathPoint& out) const {
  if (!query_) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(Ptr(point), Ptr(halfExtents), &filter_, &ref, nearest)) || !ref)
    return false;
  // Detour picks among polygons whose bounds touch the box; the point itself must lie in it.
  const Vec3 offset = glm::abs(ToVec(nearest) - point);
  if (glm::any(glm::greaterThan(offset, glm::abs(halfExtents) + 1e-3f))) return false;
  out.poly = ref;
  out.point = ToVec(nearest);
  return true;
}

bool NavigationSystem::NearestAnywhere(Vec3 point, PathPoint& out) const {
  if (Nearest(point, kNearTarget, out)) return true;
  // A box from the point that takes in the whole mesh.
  const Vec3 reach =
      glm::max(glm::abs(point - meshBounds_.min()), glm::abs(point - meshBounds_.max())) + 1.0f;
  return Nearest(point, reach, out);
}

bool NavigationSystem::FindNearestPoint(Vec3 point, Vec3 halfExtents, Vec3& onMesh) const {
  PathPoint found;
  if (!Nearest(point, halfExtents, found)) return false;
  onMesh = found.point;
  return true;
}

float NavigationSystem::PathLength(const dtCrowdAgent& crowdAgent) const {
  const dtPathCorridor& corridor = crowdAgent.corridor;
  if (corridor.getPathCount() == 0) return 0;
  int count = 0;
  const dtStatus status = query_->findStraightPath(crowdAgent.npos, corridor.getTarget(), corridor.getPath(),
                                                   corridor.getPathCount(), straightPath_.data(), nullptr,
                                                   nullptr, &count, kMaxPathPoints);
  if (dtStatusFailed(status) || count == 0)
    return glm::distance(ToVec(crowdAgent.npos), ToVec(corridor.getTarget()));
  float length = 0;
  Vec3 previous = ToVec(crowdAgent.npos);
  for (int i = 0; i < count; ++i) {
    const Vec3 p = ToVec(&straightPath_[static_cast<size_t>(i) * 3]);
    length += glm::distance(previous, p);
    previous = p;
  }
  if (count == kMaxPathPoints) length += glm::distance(previous, ToVec(corridor.getTarget()));
  return length;
}

float NavigationSystem::DistanceLeft(const dtCrowdAgent& crowdAgent, const NavMeshAgent& agent,
                                     float enough) const {
  switch (crowdAgent.targetState) {
    case DT_CROWDAGENT_TARGET_NONE:
    case DT_CROWDAGENT_TARGET_VELOCITY:
      return 0;
    case DT_CROWDAGENT_TARGET_FAILED:
      return kInfinity;
    case DT_CROWDAGENT_TARGET_VALID:
      break;
    default:  // a new path is being found: the current one, then straight on to the destination
      return PathLength(crowdAgent) +
             glm::distance(ToVec(crowdAgent.corridor.getTarget()), agent.destination_);
  }
  // The crowd's next corners give the distance cheaply when they reach the end or are already far enough.
  if (crowdAgent.ncorners > 0) {
    float length = glm::distance(ToVec(crowdAgent.npos), ToVec(crowdAgent.cornerVerts));
    for (int i = 1; i < crowdAgent.ncorners; ++i)
      length +=
          glm::distance(ToVec(&crowdAgent.cornerVerts[(i - 1) * 3]), ToVec(&crowdAgent.cornerVerts[i * 3]));
    if ((crowdAgent.cornerFlags[crowdAgent.ncorners - 1] & DT_STRAIGHTPATH_END) || length >= enough)
      return length;
  }
  return PathLength(crowdAgent);
}

// ---- agents ----

void NavigationSystem::Attach(NavMeshAgent& agent) {
  agent.system_ = this;
  agent.systemIndex_ = static_cast<uint32_t>(agents_.size());
  agent.crowdIndex_ = -1;
  agent.targetSent_ = false;
  agent.failedPlaceVersion_ = UINT32_MAX;
  agents_.push_back(&agent);
}

void NavigationSystem::Detach(NavMeshAgent& agent) {
  Unplace(agent);
  const uint32_t index = agent.systemIndex_;
  agents_[index] = agents_.back();
  agents_[index]->systemIndex_ = index;
  agents_.pop_back();
  agent.system_ = nullptr;
}

bool NavigationSystem::Place(NavMeshAgent& agent) {
  if (!crowd_) return false;
  Transform& transform = agent.transform();
  const float reach = std::max(1.0f, agent.radius * 2);
  PathPoint at;
  if (!Nearest(transform.position(), Vec3(reach, std::max(1.0f, agent.height), reach), at)) {
    agent.failedPlaceVersion_ = transform.version();
    if (!agent.reportedOffMesh_) {
      Log("NavMeshAgent on " + Quoted(agent) + " is not on the navigation mesh; it stands still");
      agent.reportedOffMesh_ = true;
    }
    return false;
  }
  const dtCrowdAgentParams params =
      ParamsFor(agent, std::max(0.0f, agent.speed), DetailAt(at.point, hasFocus_ ? &focus_ : nullptr));
  int index = crowd_->addAgent(Ptr(at.point), &params);
  if (index < 0 && GrowCrowd()) index = crowd_->addAgent(Ptr(at.point), &params);
  if (index < 0) {
    Log("Navigation: out of memory for more agents; " + Quoted(agent) + " stands still");
    agent.failedPlaceVersion_ = transform.version();
    return false;
  }
  agent.crowdIndex_ = index;
  agent.reportedOffMesh_ = false;
  agent.targetSent_ = false;
  transform.SetPosition(at.point);
  agent.syncedPosition_ = transform.position();
  if (agent.hasDestination_) SendTarget(agent);
  return true;
}

void NavigationSystem::Unplace(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.parked_ = false;
  agent.targetSent_ = false;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, Vec3 position) {
  Unplace(agent);
  agent.transform().SetPosition(position);
  agent.syncedPosition_ = agent.transform().position();
  return Place(agent);
}

bool NavigationSystem::SendTarget(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0) return false;
  PathPoint target;
  if (!NearestAnywhere(agent.requested_, target)) return false;
  agent.destination_ = target.point;
  agent.targetSent_ = crowd_->requestMoveTarget(agent.crowdIndex_, target.poly, Ptr(target.point));
  return agent.targetSent_;
}

void NavigationSystem::ResetTarget(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
  if (!agent.hasDestination_) return 0;
  if (agent.crowdIndex_ < 0 || !agent.targetSent_) return kInfinity;
  return DistanceLeft(*crowd_->getAgent(agent.crowdIndex_), agent, kInfinity);
}

Vec3 NavigationSystem::Velocity(const NavMeshAgent& agent) const {
  if (agent.crowdIndex_ < 0) return Vec3(0);
  return ToVec(crowd_->getAgent(agent.crowdIndex_)->vel);
}

// ---- stepping ----

void NavigationSystem::StepThisFrame() {
  const TimeState& time = runtime_.time();
  if (time.frameCount == steppedFrame_) return;
  steppedFrame_ = time.frameCount;
  Step(time.deltaTime);
}

void NavigationSystem::UpdateParams(NavMeshAgent& agent, const dtCrowdAgent& crowdAgent) {
  // Brakes so that the agent comes to rest at its stopping distance.
  const float topSpeed = std::max(0.0f, agent.speed);
  const float accel = std::max(0.0f, agent.acceleration);
  const float stop = std::max(0.0f, agent.stoppingDistance);
  float allowed = 0;
  if (!agent.isStopped && accel > 0) {
    const float brakingDistance = topSpeed * topSpeed / (2 * accel);
    const float left = DistanceLeft(crowdAgent, agent, stop + brakingDistance);
    allowed = left <= stop ? 0 : std::min(topSpeed, std::sqrt(2 * accel * (left - stop)));
  }
  dtCrowdAgentParams params =
      ParamsFor(agent, allowed, DetailAt(ToVec(crowdAgent.npos), hasFocus_ ? &focus_ : nullptr));
  if ((runtime_.time().frameCount + agent.systemIndex_) % kShortcutFrames != 0)
    params.updateFlags &= ~DT_CROWD_OPTIMIZE_VIS;
  crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavigationSystem::FollowCrowd(NavMeshAgent& agent, float dt) {
  const dtCrowdAgent& crowdAgent = *crowd_->getAgent(agent.crowdIndex_);
  Transform& transform = agent.transform();
  const Vec3 position = ToVec(crowdAgent.npos);
  const Vec3 velocity = ToVec(crowdAgent.vel);
  const Vec3 heading(velocity.x, 0, velocity.z);
  if (agent.updateRotation && glm::dot(heading, heading) > kTurnMinSpeed * kTurnMinSpeed) {
    const float yaw =
        TurnToward(YawOf(transform.forward()), YawOf(heading), std::max(0.0f, agent.angularSpeed) * dt);
    transform.SetPositionAndRotation(position, AngleAxisDegrees(yaw, kUp));
  } else if (position != transform.position()) {
    // An agent standing still leaves its object untouched, so nothing that follows the object (its body
    // in physics, say) has to catch up with it.
    transform.SetPosition(position);
  }
  agent.syncedPosition_ = transform.position();
}

void NavigationSystem::Step(float dt) {
  if (!crowd_ || dt <= 0) return;
  const GameObject* focus = runtime_.FindWithTag(kFocusTag);
  hasFocus_ = focus != nullptr;
  if (focus) focus_ = focus->transform().position();
  for (NavMeshAgent* each : agents_) {
    NavMeshAgent& agent = *each;
    if (agent.parked_) {
      if (!agent.hasDestination_) {
        agent.syncedPosition_ = agent.transform().position();  // moved by code, it stands where it was put
        continue;
      }
      agent.parked_ = false;
    }
    if (agent.crowdIndex_ >= 0 && Park(agent)) continue;
    if (agent.crowdIndex_ < 0) {
      if (agent.transform().version() == agent.failedPlaceVersion_ || !Place(agent)) continue;
    } else if (glm::distance(agent.transform().position(), agent.syncedPosition_) > kMovedByCode) {
      if (!Warp(agent, agent.transform().position())) continue;
    }
    if (agent.hasDestination_ && !agent.targetSent_) SendTarget(agent);
    UpdateParams(agent, *crowd_->getAgent(agent.crowdIndex_));
  }
  crowd_->update(dt, nullptr);
  SteerClose(dt);
  for (NavMeshAgent* agent : agents_)
    if (agent->crowdIndex_ >= 0) FollowCrowd(*agent, dt);
}

// Takes an agent that has stood long enough with nowhere to go out of the crowd; true when it did.
bool NavigationSystem::Park(NavMeshAgent& agent) {
  const dtCrowdAgent& crowdAgent = *crowd_->getAgent(agent.crowdIndex_);
  const bool still = !agent.hasDestination_ && dtVlenSqr(crowdAgent.vel) < kStillSpeed * kStillSpeed;
  agent.stillFrames_ = still ? agent.stillFrames_ + 1 : 0;
  if (agent.stillFrames_ < kParkFrames) return false;
  Unplace(agent);
  agent.parked_ = true;
  agent.stillFrames_ = 0;
  return true;
}

// Our steering of the moving agents close to the focus, after the crowd has moved them along their paths:
// each steered agent's move of this frame is turned and pushed as CloseSteering says, staying on the mesh.
void NavigationSystem::SteerClose(float dt) {
  steered_.clear();
  steeredAgents_.clear();
  bool any = false;
  for (NavMeshAgent* agent : agents_) {
    if (agent->parked_) {  // still in the way of those that walk
      CloseSteering::Agent standing;
      standing.position = agent->syncedPosition_;
      standing.radius = std::max(0.05f, agent->radius);
      steered_.push_back(standing);
      steeredAgents_.push_back(agent);
      continue;
    }
    if (agent->crowdIndex_ < 0) continue;
    const dtCrowdAgent& crowdAgent = *crowd_->getAgent(agent->crowdIndex_);
    CloseSteering::Agent a;
    a.position = ToVec(crowdAgent.npos);
    a.velocity = ToVec(crowdAgent.vel);
    a.radius = crowdAgent.params.radius;
    a.maxSpeed = crowdAgent.params.maxSpeed;
    a.heading = agent->closeHeading_;
    a.steer = a.maxSpeed > 0 && !agent->isStopped && crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID &&
              DetailAt(a.position, hasFocus_ ? &focus_ : nullptr).close;
    any = any || a.steer;
    steered_.push_back(a);
    steeredAgents_.push_back(agent);
  }
  if (!any) return;
  closeSteering_.Steer(steered_, runtime_.time().frameCount);
  for (size_t i = 0; i < steered_.size(); ++i) {
    const CloseSteering::Agent& a = steered_[i];
    if (!a.steer) continue;
    NavMeshAgent& agent = *steeredAgents_[i];
    agent.closeHeading_ = a.heading;
    dtCrowdAgent& crowdAgent = *crowd_->getEditableAgent(agent.crowdIndex_);
    const Vec3 moved = ToVec(crowdAgent.npos) + (a.velocity - ToVec(crowdAgent.vel)) * dt;
    crowdAgent.corridor.movePosition(Ptr(moved), query_.get(), &filter_);
    dtVcopy(crowdAgent.npos, crowdAgent.corridor.getPos());
    dtVcopy(crowdAgent.vel, Ptr(a.velocity));
  }
}

}  // namespace ih
