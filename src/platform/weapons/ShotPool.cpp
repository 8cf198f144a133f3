#include "platform/weapons/ShotPool.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace ih {

namespace {

constexpr float kShortestSweep = 1e-6f;
// Where a shot stops, what lies this close to its sphere touches it too (as a contact would report).
constexpr float kTouchMargin = 0.02f;

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The object a contact with `collider` would report: its rigid body's, or its own for a fixed collider.
GameObject* BodyObject(const Collider& collider) {
  const Rigidbody* body = collider.attachedRigidbody();
  return body ? &body->gameObject() : &collider.gameObject();
}

}  // namespace

ShotPool& ShotPool::Of(Runtime& runtime) {
  if (ShotPool* pool = runtime.Service<ShotPool>()) return *pool;
  return runtime.AddService(std::make_unique<ShotPool>());
}

ShotKind ShotPool::AddKind(ShotHandler& handler, float fadeSeconds) {
  kinds_.push_back({&handler, std::max(0.0f, fadeSeconds)});
  return static_cast<ShotKind>(kinds_.size() - 1);
}

void ShotPool::Launch(const Shot& shot) {
  if (shot.kind >= kinds_.size()) {
    RT().LogOnce("ShotPool.kind", "ShotPool: a shot of kind " + std::to_string(shot.kind) +
                                      " was launched, but no such kind was added; left out");
    return;
  }
  if (!Finite(shot.position) || !Finite(shot.velocity) || !Finite(shot.gravity) ||
      !std::isfinite(shot.radius) || shot.radius < 0) {
    RT().LogOnce("ShotPool.placement",
                 "ShotPool: a shot with a placement, speed or size that is not a finite number was left out");
    return;
  }
  Shot& added = shots_.emplace_back(shot);
  added.origin = shot.position;
  added.age = 0;
  added.state = ShotState::Flying;
  added.fadeLeft = 0;
  added.launchFrame = RT().time().frameCount;
  added.swept = false;
}

size_t ShotPool::flyingCount() const {
  return static_cast<size_t>(std::count_if(shots_.begin(), shots_.end(),
                                           [](const Shot& s) { return s.state == ShotState::Flying; }));
}

void ShotPool::ReportCounters(CounterSink& sink) const {
  sink.Count("shots", static_cast<int64_t>(flyingCount()));
}

void ShotPool::FrameUpdate() {
  const float dt = RT().time().deltaTime;
  if (!(dt > 0) || shots_.empty()) return;
  PhysicsWorld* physics = RT().Service<PhysicsWorld>();
  if (!physics && !reportedNoPhysics_) {
    reportedNoPhysics_ = true;
    Log("ShotPool: the runtime has no PhysicsWorld; shots fly through everything");
  }
  // Handlers may launch shots meanwhile: those are appended, kept, and first move next frame.
  size_t kept = 0;
  for (size_t i = 0; i < shots_.size(); ++i) {
    if (!Fly(i, dt, physics)) continue;
    if (kept != i) shots_[kept] = shots_[i];
    ++kept;
  }
  shots_.resize(kept);
}

bool ShotPool::Fly(size_t index, float dt, PhysicsWorld* physics) {
  {
    Shot& shot = shots_[index];
    if (shot.state == ShotState::Stopped) {
      shot.fadeLeft -= dt;
      return shot.fadeLeft > 0;
    }
    if (shot.launchFrame == RT().time().frameCount) return true;
  }
  if (!shots_[index].swept) {
    shots_[index].swept = true;
    if (physics && MeetWhatItStartsIn(index, *physics)) return shots_[index].fadeLeft > 0;
  }
  {
    Shot& shot = shots_[index];
    shot.age += dt;
    if (shot.lifetime > 0 && shot.age >= shot.lifetime) {
      const Shot expired = shot;
      kinds_[expired.kind].handler->OnExpired(expired);
      return false;
    }
  }

  const Vec3 start = shots_[index].position;
  const Vec3 to = start + shots_[index].velocity * dt + shots_[index].gravity * (0.5f * dt * dt);
  shots_[index].velocity += shots_[index].gravity * dt;
  const float frameWay = glm::length(to - start);
  Vec3 from = start;
  const GameObject* passed = nullptr;
  for (int pass = 0; physics && pass < kMaxPassesPerFrame; ++pass) {
    const Vec3 way = to - from;
    const float length = glm::length(way);
    if (length < kShortestSweep) break;
    const Shot& shot = shots_[index];
    RaycastHit hit;
    const bool met = shot.radius > 0
                         ? physics->SphereCast(from, shot.radius, way, hit, length, shot.layerMask,
                                               QueryTriggers::Ignore, passed)
                         : physics->Raycast(from, way, hit, length, shot.layerMask, QueryTriggers::Ignore);
    if (!met) break;
    // The shot as it is when it meets: there, and as old as it is then.
    Shot meeting = shot;
    meeting.position = from + way * (hit.distance / length);
    meeting.age -= dt * (1 - glm::distance(meeting.position, start) / frameWay);
    const ShotHit what = HitFrom(hit);
    if (kinds_[meeting.kind].handler->OnHit(meeting, what) == ShotVerdict::Stop) {
      shots_[index].position = meeting.position;
      shots_[index].age = meeting.age;
      touched_.clear();
      touched_.push_back(what.object);
      Stop(index, what, *physics, to);
      return shots_[index].fadeLeft > 0;
    }
    from = meeting.position;
    passed = what.object;
  }
  shots_[index].position = to;
  return true;
}

// The overlap test of a shot's first sweep: what it was launched inside meets it at once, nearest first.
bool ShotPool::MeetWhatItStartsIn(size_t index, PhysicsWorld& physics) {
  const Shot start = shots_[index];
  physics.OverlapSphere(start.position, start.radius, overlaps_, start.layerMask, QueryTriggers::Ignore);
  if (overlaps_.empty()) return false;
  const auto distance = [&](const Collider* c) {
    return glm::distance(c->ClosestPoint(start.position), start.position);
  };
  std::sort(overlaps_.begin(), overlaps_.end(),
            [&](const Collider* a, const Collider* b) { return distance(a) < distance(b); });
  touched_.clear();
  for (size_t i = 0; i < overlaps_.size(); ++i) {
    ShotHit hit;
    if (!FirstTouch(*overlaps_[i], start.position, hit)) continue;
    const Vec3 away = start.position - hit.point;
    const float apart = glm::length(away);
    const float speed = glm::length(start.velocity);
    hit.normal = apart > 1e-6f ? away / apart : speed > 1e-6f ? -start.velocity / speed : kUp;
    if (kinds_[start.kind].handler->OnHit(start, hit) == ShotVerdict::Stop) {
      Stop(index, hit, physics, start.position);
      return true;
    }
  }
  return false;
}

// Ends the flight of shot `index` at `hit`, and gives the rules of the other bodies it touches: those
// touching its sphere where it stopped, and those its sphere overlaps at `sample`, where this frame's
// flight would have taken it (what a contact test of the shot there would have found with it).
void ShotPool::Stop(size_t index, const ShotHit& hit, PhysicsWorld& physics, Vec3 sample) {
  Shot& shot = shots_[index];
  shot.state = ShotState::Stopped;
  shot.fadeLeft = kinds_[shot.kind].fadeSeconds;
  const Shot stopped = shot;
  AlsoTouched(stopped, hit, physics, stopped.position, stopped.radius + kTouchMargin);
  if (sample != stopped.position) AlsoTouched(stopped, hit, physics, sample, stopped.radius);
}

void ShotPool::AlsoTouched(const Shot& stopped, const ShotHit& hit, PhysicsWorld& physics, Vec3 centre,
                           float radius) {
  physics.OverlapSphere(centre, radius, overlaps_, stopped.layerMask, QueryTriggers::Ignore);
  for (size_t i = 0; i < overlaps_.size(); ++i) {
    ShotHit also;
    if (!FirstTouch(*overlaps_[i], centre, also)) continue;
    also.normal = hit.normal;
    also.first = false;
    kinds_[stopped.kind].handler->OnHit(stopped, also);
  }
}

// What `collider` is as a hit seen from `centre`, unless its body met the shot already where it stops.
bool ShotPool::FirstTouch(Collider& collider, Vec3 centre, ShotHit& out) {
  GameObject* object = BodyObject(collider);
  if (std::find(touched_.begin(), touched_.end(), object) != touched_.end()) return false;
  touched_.push_back(object);
  out.object = object;
  out.collider = &collider;
  out.point = collider.ClosestPoint(centre);
  return true;
}

ShotHit ShotPool::HitFrom(const RaycastHit& hit) const {
  ShotHit meeting;
  meeting.collider = hit.collider.get();
  meeting.object = meeting.collider ? BodyObject(*meeting.collider) : nullptr;
  meeting.point = hit.point;
  meeting.normal = hit.normal;
  return meeting;
}

}  // namespace ih
