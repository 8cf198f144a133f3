// A gun: fires by its FireCycle from a Magazine, strays by its Spread, kicks the camera and pushes its
// shooter back, flashes at the muzzle and throws casings. What a shot is depends on its delivery:
//
//   Hitscan  a ray out to `range`: what it meets is damaged, pushed, sparks, and gets a bullet hole from
//            the BulletHoles group of its surface;
//   Launch   a projectile in the shot pool with a speed, a fall and a lifetime, shown by a pooled copy of
//            `look`; where it lands it places `impact` (an Explosion, as a rule) and damages what it hit;
//   Beam     a continuous ray of some width that burns what it touches by the second while the trigger is
//            held, building heat that forces a cool-down; drawn by `look`, glowing at the impact, leaving
//            burn marks.
//
// Every hit reports through Damageable. Shots aim along the muzzle's forward, or, with an aim camera (or
// an aim ray given by code), along the centre of that camera's view, as an aimed shot over the shoulder
// does: a hitscan shot then goes out from the camera, a projectile or beam from the muzzle to what the
// camera's ray meets. The shooter's own body (`owner`) is never hit.
//
// Operations by name: TriggerDown, TriggerUp, Fire (a press and release), Reload, CancelReload.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/weapons/Damage.h"
#include "platform/weapons/DecalPool.h"
#include "platform/weapons/WeaponRules.h"

namespace ih {

class Animator;
class BulletHoles;
class Camera;
class Light;
class ParticleSystem;
class PhysicsWorld;

enum class Delivery { Hitscan, Launch, Beam };

inline std::span<const EnumName> EnumNames(Delivery) {
  static const EnumName kNames[] = {{"Hitscan", 0}, {"Launch", 1}, {"Beam", 2}};
  return kNames;
}

struct Recoil {
  float kick = 0.5f;       // degrees the camera turns up per shot
  float kickAside = 0.2f;  // at most this many degrees aside per shot, left or right at random
  float shake = 0;         // camera trauma per shot (per second for a beam), 0..1
  float push = 0;          // metres per second the shooter's body is pushed back per shot

  void Fields(FieldVisitor& v) {
    v("kick", kick);
    v("kickAside", kickAside);
    v("shake", shake);
    v("push", push);
  }
};

struct HitscanTuning {
  float range = 150;
  float damage = 10;
  float force = 3;             // impulse given to a body it hits
  Ref<BulletHoles> holes;      // the groups its holes come from; unset: those on the weapon or the aim camera
  Ref<ParticleSystem> sparks;  // moved to each impact and burst there, facing out of the surface
  int sparkCount = 8;
  std::vector<Ref<GameObject>> tracers;  // streaks from the muzzle to the impact, used in turn
  float tracerTime = 0.04f;

  void Fields(FieldVisitor& v);
};

struct LaunchTuning {
  float speed = 40;
  float gravity = 0;  // share of the world's gravity it falls with
  float lifetime = 4;
  float radius = 0.2f;  // of the sphere it sweeps
  float damage = 0;     // to what it hits directly (the impact's blast comes on top)
  TemplateRef look;     // shows it in flight (pooled: one copy per projectile in flight)
  TemplateRef impact;   // placed where it lands, facing out of the surface
  int maxInFlight = 8;  // a launch with this many of this weapon's projectiles flying waits

  void Fields(FieldVisitor& v) {
    v("speed", speed);
    v("gravity", gravity);
    v("lifetime", lifetime);
    v("radius", radius);
    v("damage", damage);
    v("look", look);
    v("impact", impact);
    v("maxInFlight", maxInFlight);
  }
};

struct BeamTuning {
  float range = 60;
  float width = 0.18f;
  float damagePerSecond = 40;
  float force = 0;  // push per second on a body it touches
  Heat heat;
  Ref<GameObject> look;     // the drawn beam: its +z is stretched to the beam's length, x and y to its width
  Ref<GameObject> glow;     // shown at the impact while the beam touches something
  DecalPool burns;          // marks it leaves where it rests
  float burnEvery = 0.15f;  // seconds between burn marks
  AudioClip overheatSound;

  void Fields(FieldVisitor& v);
};

struct WeaponEffects {
  Ref<GameObject> muzzle;  // where shots leave, facing the way they go; unset: the weapon's object
  Ref<ParticleSystem> flash;
  int flashCount = 12;
  Ref<Light> flashLight;  // switched on for `flashTime` at each shot
  float flashTime = 0.05f;
  Ref<ParticleSystem> casings;  // one emitted per shot
  AudioClip fireSound;
  AudioClip emptySound;  // a press with nothing to fire
  float volume = 1;
  Ref<Animator> animator;  // gets the reload trigger; unset: the first one up the hierarchy

  void Fields(FieldVisitor& v);
};

// What a shot or beam met last.
struct WeaponHit {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  Ref<GameObject> object;  // the collider's object
};

class Weapon final : public Component {
 public:
  std::string displayName;  // what the interface calls it
  Delivery delivery = Delivery::Hitscan;
  FireCycle fire;
  Magazine magazine;
  Spread spread;
  Recoil recoil;
  HitscanTuning hitscan;
  LaunchTuning launch;
  BeamTuning beam;
  WeaponEffects effects;
  Ref<Camera> aimCamera;  // shots aim along the centre of its view; unset: along the muzzle
  Ref<GameObject> owner;  // the shooter, never hit by its own shots; unset: this object's root
  // Aimed by a camera: the weapon's object turns to face what the camera's centre meets (a shoulder gun
  // or a turret), at `turnSpeed` degrees a second (0: at once).
  bool turnToAim = false;
  float turnSpeed = 0;
  std::vector<int> layers;  // layers shots can meet; empty: every layer but "ignore casts"

  // ---- the trigger ----
  void SetTrigger(bool held);
  void TriggerDown() { SetTrigger(true); }
  void TriggerUp() { SetTrigger(false); }
  // One press and release, as a tap on a button: one shot (Single), one burst (Burst).
  void Fire();

  // Starts a reload; false when it cannot (no magazine, full, nothing carried, one runs).
  bool Reload();
  void CancelReload();

  // Aims along `ray` from now on (code that aims as a camera does); AimAlongMuzzle returns to the fields.
  void AimAlong(const Ray& ray) { aimRay_ = ray; }
  void AimAlongMuzzle() { aimRay_.reset(); }
  // Where the next shot goes before its spread: the aim ray, the aim camera's centre, else the muzzle.
  Ray AimRay() const;
  Transform& muzzle() const;

  // ---- what the interface shows ----
  int rounds() const { return magazine.rounds(); }
  int carried() const { return magazine.carriedLeft(); }
  bool reloading() const { return magazine.reloading(); }
  float reloadProgress() const { return magazine.reloadProgress(); }
  float heat() const { return beam.heat.level(); }
  bool overheated() const { return beam.heat.overheated(); }
  float spreadAngle() const { return spread.angle(); }
  bool beamOn() const { return beamOn_; }
  int shotsFired() const { return shotsFired_; }
  const WeaponHit& lastHit() const { return lastHit_; }
  uint32_t layerMask() const;

  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<Weapon>& t);
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Copies of launch.look in flight or waiting, and how many of them fly now.
  size_t lookCount() const { return looks_.size(); }
  int inFlight() const { return inFlight_; }

 private:
  friend class WeaponShots;

  void TurnToAim(float dt);
  void UpdateGun(float dt, bool pressed);
  void UpdateBeam(float dt);
  void StopBeam();
  void Shoot();
  void ShootHitscan(const Ray& aim);
  void ShootLaunch(const Ray& aim);
  void ShowShot(Vec3 direction);
  void ShowTracer(Vec3 from, Vec3 to);
  // What every shot does where it lands: a hole (bullets), sparks, a push, the damage.
  void Impact(GameObject& surface, Vec3 point, Vec3 normal, Vec3 direction, float damage, float force,
              DamageKind kind);
  // A projectile of this weapon landed on `surface` (null: it ran out of time at `point`).
  void Landed(GameObject* surface, Vec3 point, Vec3 normal, Vec3 velocity);
  void PlayEmpty();
  void StartedReload();
  GameObject* FreeLook();
  GameObject* ownerObject() const;
  // The nearest thing along the ray within `distance` that is not the shooter's own body.
  bool Cast(Vec3 origin, Vec3 direction, float distance, RaycastHit& hit) const;
  // Where a shot from the muzzle should go to meet what `aim` meets (or the end of `range` along it).
  Vec3 AimPoint(const Ray& aim, float range) const;

  bool held_ = false;
  bool pressed_ = false;  // a press not yet seen by a frame
  bool beamOn_ = false;
  int shotsFired_ = 0;
  float flashLeft_ = 0;
  float burnWait_ = 0;
  size_t nextTracer_ = 0;
  std::vector<float> tracerLeft_;
  std::optional<Ray> aimRay_;
  WeaponHit lastHit_;
  std::vector<Ref<GameObject>> looks_;  // copies of launch.look, each free while hidden
  int inFlight_ = 0;
};

}  // namespace ih
