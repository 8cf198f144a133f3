// Shots as data: every projectile in flight is a plain record in one pool, moved and tested against the
// physics world in one batch per frame, with no object, body or template copy of its own. Each frame a
// shot sweeps its sphere (a ray when its radius is 0) along the way it flies; what it meets goes to the
// handler of its kind, which applies the game's rules and says whether the shot stops there or flies on.
//
//   ShotPool& pool = ShotPool::Of(runtime);
//   const ShotKind bolt = pool.AddKind(handler, 0.25f);   // once: the kind's rules, and its fade time
//   pool.Launch({.position = muzzle, .velocity = forward * 30, .lifetime = 5, .radius = 0.15f,
//                .layerMask = mask, .kind = bolt});
//
// A shot launched during a frame first moves in the next one. Its first sweep starts with an overlap test
// at its launch point, so a shot fired from inside something meets it at once. Trigger shapes are never
// met. A stopped shot stays in the pool where it met (its sphere touching what it met), still and untested,
// for its kind's fade time (its look fades out); one whose lifetime runs out in flight is dropped at once. A
// scene load drops every shot. Launching and flying allocate nothing once the pool has grown to the largest
// number of shots seen.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/physics/PhysicsQuery.h"

namespace ih {

class Collider;
class GameObject;
class PhysicsWorld;
class Runtime;

using ShotKind = uint16_t;

enum class ShotState : uint8_t {
  Flying,
  Stopped,  // met something that stopped it: fading out
};

// One shot. The launcher fills the first group; the pool keeps the rest.
struct Shot {
  Vec3 position{0};
  Vec3 velocity{0};           // units per second; once stopped, as it was at the stop
  Vec3 gravity{0};            // units per second squared
  Quat rotation{1, 0, 0, 0};  // how the shot is turned: its look, and what its kind reads from it
  float lifetime = 0;         // seconds of flight before it expires; 0: until it stops
  float radius = 0;           // of the swept sphere; 0 sweeps a ray
  uint32_t layerMask = kDefaultRaycastLayers;  // layers of what it can meet
  ShotKind kind = 0;                           // from AddKind
  uint32_t tag = 0;                            // the launcher's own (whose shot it is)

  Vec3 origin{0};  // where it was launched
  float age = 0;   // seconds of flight; stops growing when the shot stops
  ShotState state = ShotState::Flying;
  float fadeLeft = 0;  // a stopped shot: seconds until it is dropped
  int64_t launchFrame = 0;
  bool swept = false;  // has had its first sweep (with the overlap test at its launch point)
};

// What a shot met.
struct ShotHit {
  GameObject* object = nullptr;  // the object of the body met: its rigid body's object, or the collider's
  Collider* collider = nullptr;
  Vec3 point{0};         // on the surface met
  Vec3 normal{0, 1, 0};  // of that surface, facing the shot
  // The hit that stopped the shot, or met it in flight; false for the other bodies the shot touches as it
  // stops: where it stopped, or where its sphere would have been at the end of that frame's flight
  // (their rules apply, their verdict is not asked).
  bool first = true;
};

enum class ShotVerdict : uint8_t { Stop, FlyOn };

// The rules of a kind of shot.
class ShotHandler {
 public:
  virtual ~ShotHandler() = default;
  // `shot` met `hit`: Stop ends its flight at the hit point, FlyOn lets it pass. The shot is a copy: the
  // handler may launch new shots meanwhile.
  virtual ShotVerdict OnHit(const Shot& shot, const ShotHit& hit) = 0;
  // `shot` flew its lifetime without stopping; it is dropped.
  virtual void OnExpired(const Shot& /*shot*/) {}
};

class ShotPool final : public System {
 public:
  // The pool of `runtime`, made on first use.
  static ShotPool& Of(Runtime& runtime);

  // A kind of shot: `handler` takes its hits (it must outlive the pool), and a stopped shot of the kind
  // stays `fadeSeconds` before it is dropped.
  ShotKind AddKind(ShotHandler& handler, float fadeSeconds = 0);
  size_t kindCount() const { return kinds_.size(); }

  // Puts a shot in the pool; it first moves in the next frame. A shot of an unknown kind is logged and
  // left out.
  void Launch(const Shot& shot);
  // Every shot, flying or fading, in no set order.
  std::span<const Shot> shots() const { return shots_; }
  size_t flyingCount() const;
  void Clear() { shots_.clear(); }

  void FrameUpdate() override;
  void SceneLoaded() override { Clear(); }
  void ReportCounters(CounterSink& sink) const override;

  // How many times a shot passes through what lets it fly on within one frame before the rest of its way
  // is given up for that frame.
  static constexpr int kMaxPassesPerFrame = 8;

 private:
  struct Kind {
    ShotHandler* handler = nullptr;
    float fadeSeconds = 0;
  };
  // Advances shot `index` by `dt`; false when it is to be dropped.
  bool Fly(size_t index, float dt, PhysicsWorld* physics);
  bool MeetWhatItStartsIn(size_t index, PhysicsWorld& physics);
  void Stop(size_t index, const ShotHit& hit, PhysicsWorld& physics, Vec3 sample);
  void AlsoTouched(const Shot& stopped, const ShotHit& hit, PhysicsWorld& physics, Vec3 centre, float radius);
  ShotHit HitFrom(const RaycastHit& hit) const;
  bool FirstTouch(Collider& collider, Vec3 centre, ShotHit& out);

  std::vector<Kind> kinds_;
  std::vector<Shot> shots_;
  std::vector<Collider*> overlaps_;
  std::vector<GameObject*> touched_;
  bool reportedNoPhysics_ = false;
};

}  // namespace ih
