/*
 * Turns trigger input into shots or a beam once a frame, and applies what they hit. The trigger
 * calls only set held_ and pressed_; Update reads them, moves the magazine, spread and turn on,
 * and hands over to UpdateGun or UpdateBeam. Each gun shot passes through Shoot, which scatters
 * the aim and sends a ray or a projectile. Hits by ray, projectile and beam meet in Impact, and
 * Cast finds what they strike while passing through the shooter's own body. Awake must run before
 * the first Update, since it fills the magazine and sizes the tracer timers.
 */
#include "platform/weapons/Weapon.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/weapons/BulletHoles.h"
#include "platform/weapons/CameraShake.h"
#include "platform/weapons/WeaponShots.h"

namespace ih {

namespace {

// A cast that meets the shooter's own body goes on this far past it.
constexpr float kPastOwnBody = 0.02f;
// When this many casts in a row meet only the shooter, Cast gives up and reports no hit.
constexpr int kMostOwnBodyPasses = 4;
// Impact effects sit this far out of the surface.
constexpr float kOffSurface = 0.04f;

bool FiniteVector(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void HitscanTuning::Fields(FieldVisitor& v) {
  v("range", range);
  v("damage", damage);
  v("force", force);
  v("holes", holes);
  v("sparks", sparks);
  v("sparkCount", sparkCount);
  v("tracers", tracers);
  v("tracerTime", tracerTime);
}

void BeamTuning::Fields(FieldVisitor& v) {
  v("range", range);
  v("width", width);
  v("damagePerSecond", damagePerSecond);
  v("force", force);
  v("heat", heat);
  v("look", look);
  v("glow", glow);
  v("burns", burns);
  v("burnEvery", burnEvery);
  v("overheatSound", overheatSound);
}

void WeaponEffects::Fields(FieldVisitor& v) {
  v("muzzle", muzzle);
  v("flash", flash);
  v("flashCount", flashCount);
  v("flashLight", flashLight);
  v("flashTime", flashTime);
  v("casings", casings);
  v("fireSound", fireSound);
  v("emptySound", emptySound);
  v("volume", volume);
  v("animator", animator);
}

// Visits the tuning only. The trigger state, the timers, the aim ray set by code and the shot
// counts are left out.
void Weapon::Fields(FieldVisitor& v) {
  v("displayName", displayName);
  v("delivery", delivery);
  v("fire", fire);
  v("magazine", magazine);
  v("spread", spread);
  v("recoil", recoil);
  v("hitscan", hitscan);
  v("launch", launch);
  v("beam", beam);
  v("effects", effects);
  v("aimCamera", aimCamera);
  v("owner", owner);
  v("turnToAim", turnToAim);
  v("turnSpeed", turnSpeed);
  v("layers", layers);
}

void Weapon::Describe(TypeBuilder<Weapon>& t) {
  t.Op<&Weapon::TriggerDown>("TriggerDown").Op<&Weapon::TriggerUp>("TriggerUp").Op<&Weapon::Fire>("Fire");
  t.Op<&Weapon::Reload>("Reload").Op<&Weapon::CancelReload>("CancelReload");
}

// tracerLeft_ holds one timer for each entry of hitscan.tracers, and ShowTracer and Update use one
// index for both, so the list must keep its size after this. Streaks, and for a beam weapon its
// look and glow, are hidden here in case the scene has them switched on.
void Weapon::Awake() {
  magazine.Fill();
  spread.Reset();
  beam.heat.Reset();
  if (!effects.animator) effects.animator = gameObject().GetComponentInParent<Animator>();
  tracerLeft_.assign(hitscan.tracers.size(), 0);
  for (const Ref<GameObject>& tracer : hitscan.tracers)
    if (GameObject* streak = tracer.get()) streak->SetActive(false);
  if (delivery == Delivery::Beam) StopBeam();
}

uint32_t Weapon::layerMask() const {
  if (layers.empty()) return kDefaultRaycastLayers;
  uint32_t mask = 0;
  for (int layer : layers) mask |= LayerBit(layer);
  return mask;
}

// Does not return null: the climb ends at the topmost object, which may be the weapon's own. Cast
// and ShowShot use the result without a test.
GameObject* Weapon::ownerObject() const {
  if (GameObject* set = owner.get()) return set;
  Transform* root = &transform();
  while (root->parent()) root = root->parent();
  return &root->gameObject();
}

Transform& Weapon::muzzle() const {
  GameObject* point = effects.muzzle.get();
  return point ? point->transform() : transform();
}

// With a camera or a set ray the origin is not the muzzle, so launches and beams turn this ray
// into a target with AimPoint instead of flying along it.
Ray Weapon::AimRay() const {
  if (aimRay_) return *aimRay_;
  if (const Camera* camera = aimCamera.get()) return camera->ViewportPointToRay({0.5f, 0.5f});
  const Transform& from = muzzle();
  return {from.position(), from.forward()};
}

// ---- the trigger and the reload ----

void Weapon::SetTrigger(bool held) {
  // Only the change from released to held counts as a press. pressed_ outlives a release, so a
  // press and release between two frames still reaches the next Update.
  if (held && !held_) pressed_ = true;
  held_ = held;
}

// Lets go of a trigger that was held as well. UpdateBeam looks at held_ alone, so a beam does not
// light from this.
void Weapon::Fire() {
  pressed_ = true;
  held_ = false;
}

bool Weapon::Reload() {
  if (!magazine.StartReload()) return false;
  StartedReload();
  return true;
}

// Shared by Reload and the automatic reload in UpdateGun; call it only once the magazine has
// started reloading.
void Weapon::StartedReload() {
  fire.Reset();
  if (magazine.reloadSound) PlayClipAtPoint(magazine.reloadSound, transform().position(), effects.volume);
  if (!magazine.reloadTrigger.empty())
    if (Animator* animator = effects.animator.get()) animator->SetTrigger(magazine.reloadTrigger);
}

void Weapon::CancelReload() {
  // Without this test OnDisable would send the cancel trigger to the animator even with no reload
  // running.
  if (!magazine.reloading()) return;
  magazine.CancelReload();
  if (!magazine.cancelTrigger.empty())
    if (Animator* animator = effects.animator.get()) animator->SetTrigger(magazine.cancelTrigger);
}

void Weapon::OnDisable() {
  // Put away: the reload and the trigger are let go, and what it shows goes out.
  CancelReload();
  fire.Reset();
  held_ = pressed_ = false;
  StopBeam();
  if (Light* light = effects.flashLight.get()) light->SetEnabled(false);
  flashLeft_ = 0;
}

// ---- the frame ----

void Weapon::Update() {
  const float dt = Time().deltaTime;
  // Comes before pressed_ is read, so a press made while time stands still waits for the first
  // frame that moves.
  if (!(dt > 0)) return;
  const bool pressed = pressed_;
  pressed_ = false;

  // These steps come before the gun acts. UpdateGun then sees this frame's magazine state, spread
  // added by a shot starts to recover only next frame, and a muzzle that moves with the weapon
  // already has its new facing.
  magazine.Advance(dt);
  spread.Recover(dt);
  if (turnToAim) TurnToAim(dt);
  if (delivery == Delivery::Beam)
    UpdateBeam(dt);
  else
    UpdateGun(dt, pressed);

  // Counts down only while running and switches the light off once, as it passes zero. The shot's
  // own frame counts too: with 0.05 s and frames of 0.02 s it goes 0.03, 0.01, -0.01, and the
  // light goes out in the third.
  if (flashLeft_ > 0 && (flashLeft_ -= dt) <= 0)
    if (Light* light = effects.flashLight.get()) light->SetEnabled(false);
  for (size_t i = 0; i < tracerLeft_.size(); ++i) {
    if (tracerLeft_[i] <= 0 || (tracerLeft_[i] -= dt) > 0) continue;
    if (GameObject* streak = hitscan.tracers[i].get()) streak->SetActive(false);
  }
}

void Weapon::TurnToAim(float dt) {
  // Aiming along the muzzle gives no outside target: the weapon would be chasing its own facing.
  if (!aimRay_ && !aimCamera) return;
  // A launch reaches as far as it flies in its lifetime: 40 * 4 = 160 with the defaults.
  const float range = delivery == Delivery::Hitscan ? hitscan.range
                      : delivery == Delivery::Beam  ? beam.range
                                                    : launch.speed * launch.lifetime;
  const Vec3 way = AimPoint(AimRay(), range) - transform().position();
  if (glm::length(way) < 1e-3f) return;
  const Quat facing = LookRotation(glm::normalize(way));
  const Quat now = transform().rotation();
  if (!(turnSpeed > 0)) {
    transform().SetRotation(facing);
    return;
  }
  // The dot product of two unit quaternions is the cosine of half the angle between them: 0.924
  // gives 45 degrees. The absolute value is needed because q and -q are the same turn, and the cap
  // at 1 keeps rounding from making acos return NaN.
  const float apart = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(now, facing)))));
  // At 90 degrees a second and 0.02 s a step is 1.8 degrees, so 45 degrees apart gives a Slerp
  // share of 0.04. Taking the facing outright when it is within a step prevents overshoot and a
  // division by zero.
  transform().SetRotation(apart <= turnSpeed * dt ? facing : Slerp(now, facing, turnSpeed * dt / apart));
}

void Weapon::UpdateGun(float dt, bool pressed) {
  // Pulling the trigger with rounds left cuts a reload short.
  if (pressed && magazine.reloading() && magazine.rounds() > 0) CancelReload();
  // For a launcher this is cut to the free places in the air: 30 rounds with 6 of 8 projectiles
  // flying leave 2. The count in flight is kept by WeaponShots, not here.
  int available = magazine.available();
  // A launcher with all its projectiles in the air waits for one to land.
  if (delivery == Delivery::Launch)
    available = std::min(available, std::max(launch.maxInFlight, 1) - inFlight_);
  const int shots = fire.Advance(dt, held_, pressed, available);
  for (int i = 0; i < shots; ++i) Shoot();
  // Past this line the magazine is empty and idle. As it follows the shots, firing the last round
  // can start the automatic reload in the same frame.
  if (magazine.unlimited() || magazine.reloading() || magazine.rounds() > 0) return;
  if (magazine.autoReload && magazine.CanReload()) {
    magazine.StartReload();
    // The empty sound needs a fresh press, so holding the trigger stays silent, and so does the
    // press that fired the last round.
    StartedReload();
  } else if (pressed && shots == 0) {
    PlayEmpty();
  }
}

void Weapon::PlayEmpty() {
  if (effects.emptySound) PlayClipAtPoint(effects.emptySound, transform().position(), effects.volume);
}

// Order matters: the shot scatters by the spread as it stood before Grow, so its own growth
// affects only the next one, and the camera kick in ShowShot comes after the aim has been taken.
void Weapon::Shoot() {
  const Ray aim = AimRay();
  const Ray scattered{aim.origin, spread.Scatter(aim.direction, RT().random())};
  spread.Grow();
  magazine.Spend(1);
  ++shotsFired_;
  if (delivery == Delivery::Launch)
    ShootLaunch(scattered);
  else
    ShootHitscan(scattered);
  ShowShot(scattered.direction);
}

// ---- hitscan ----

bool Weapon::Cast(Vec3 origin, Vec3 direction, float distance, RaycastHit& hit) const {
  PhysicsWorld* physics = RT().Service<PhysicsWorld>();
  if (!physics || !FiniteVector(origin) || !FiniteVector(direction)) return false;
  const GameObject* self = ownerObject();
  float travelled = 0;
  // Each pass starts just behind the own-body part it met. With a range of 150 and a hit on the
  // shooter at 0.5, the next cast starts at 0.52 with 149.48 left; a wall met 9.48 further on is
  // reported at distance 10, measured from the first origin. The direction must be of unit length
  // for this to add up.
  for (int pass = 0; pass < kMostOwnBodyPasses && travelled < distance; ++pass) {
    if (!physics->Raycast(origin, direction, hit, distance - travelled, layerMask(), QueryTriggers::Ignore))
      return false;
    const GameObject* met = hit.gameObject();
    // A hit without a game object still counts as met, which is why callers test the surface
    // before calling Impact.
    if (!met || !met->transform().IsChildOf(self->transform())) {
      hit.distance += travelled;
      return true;
    }
    travelled += hit.distance + kPastOwnBody;
    origin = hit.point + direction * kPastOwnBody;
  }
  // By now hit may describe the shooter's own body, so callers may read it only when Cast returns
  // true.
  return false;
}

Vec3 Weapon::AimPoint(const Ray& aim, float range) const {
  RaycastHit hit;
  return Cast(aim.origin, aim.direction, range, hit) ? hit.point : aim.GetPoint(range);
}

void Weapon::ShootHitscan(const Ray& aim) {
  RaycastHit hit;
  const bool met = Cast(aim.origin, aim.direction, hitscan.range, hit);
  const Vec3 end = met ? hit.point : aim.GetPoint(hitscan.range);
  // The streak starts at the muzzle even when the damaging ray starts at the camera, and a miss
  // draws it out to full range.
  ShowTracer(muzzle().position(), end);
  if (!met) return;
  if (GameObject* surface = hit.gameObject())
    Impact(*surface, hit.point, hit.normal, aim.direction, hitscan.damage, hitscan.force, DamageKind::Bullet);
}

void Weapon::Impact(GameObject& surface, Vec3 point, Vec3 normal, Vec3 direction, float damage, float force,
                    DamageKind kind) {
  // Recorded for all damage kinds; bullet holes and sparks below are for bullets only.
  lastHit_ = {point, normal, &surface};
  if (kind == DamageKind::Bullet) {
    BulletHoles* holes = hitscan.holes.get();
    if (!holes) holes = gameObject().GetComponent<BulletHoles>();
    if (!holes && aimCamera) holes = aimCamera->gameObject().GetComponent<BulletHoles>();
    if (holes) holes->Place(surface, point, normal);
  }
  if (ParticleSystem* sparks = hitscan.sparks.get(); sparks && kind == DamageKind::Bullet) {
    sparks->transform().SetPositionAndRotation(point + normal * kOffSurface, LookRotation(normal));
    sparks->Emit(std::clamp(hitscan.sparkCount, 0, sparks->maxParticles));
  }
  // The body is looked for up the hierarchy, so hitting a child collider pushes the whole object.
  // Projectiles pass a force of 0 and skip this.
  if (force > 0)
    if (Rigidbody* body = surface.GetComponentInParent<Rigidbody>(); body && !body->isKinematic())
      body->AddForceAtPosition(direction * force, point, ForceMode::Impulse);
  // Damage comes last, so the hole and the push are done before the surface reacts to it.
  ApplyDamage(surface, {damage, kind, point, direction, ownerObject()});
}

void Weapon::ShowTracer(Vec3 from, Vec3 to) {
  if (hitscan.tracers.empty()) return;
  const size_t index = nextTracer_++ % hitscan.tracers.size();
  GameObject* streak = hitscan.tracers[index].get();
  const Vec3 way = to - from;
  const float length = glm::length(way);
  if (!streak || length < 1e-3f) return;
  // Taken out of its parent, the streak stays where the shot went while the weapon moves on, and
  // its local scale becomes its world scale. Only z changes, so the mesh should be one unit long
  // along +z from its origin.
  streak->transform().SetParent(nullptr);
  streak->transform().SetPositionAndRotation(from, LookRotation(way / length));
  Vec3 scale = streak->transform().localScale();
  scale.z = length;
  streak->transform().SetLocalScale(scale);
  streak->SetActive(true);
  tracerLeft_[index] = hitscan.tracerTime;
}

// ---- launch ----

GameObject* Weapon::FreeLook() {
  for (const Ref<GameObject>& look : looks_)
    if (GameObject* copy = look.get(); copy && !copy->activeSelf()) return copy;
  // Null is a valid answer: with no template, or as many copies as may fly at once, the projectile
  // is launched without a look.
  if (!launch.look || looks_.size() >= static_cast<size_t>(std::max(launch.maxInFlight, 1))) return nullptr;
  GameObject* copy = RT().Instantiate(launch.look, muzzle().position(), muzzle().rotation());
  if (copy) looks_.emplace_back(copy);
  return copy;
}

void Weapon::ShootLaunch(const Ray& aim) {
  const Vec3 from = muzzle().position();
  // Aimed by a camera, it flies from the muzzle to what the camera's ray meets.
  const bool camera = aimRay_ || aimCamera;
  const Vec3 toward = camera ? AimPoint(aim, launch.speed * launch.lifetime) - from : aim.direction;
  // A target right at the muzzle gives no direction to normalize, so the muzzle's forward stands
  // in.
  const Vec3 direction = glm::length(toward) > 1e-4f ? glm::normalize(toward) : muzzle().forward();
  Shot shot;
  shot.position = from;
  shot.velocity = direction * launch.speed;
  if (PhysicsWorld* physics = RT().Service<PhysicsWorld>())
    shot.gravity = physics->gravity() * launch.gravity;
  shot.rotation = LookRotation(direction);
  shot.lifetime = launch.lifetime;
  shot.radius = launch.radius;
  shot.layerMask = layerMask();
  GameObject* look = FreeLook();
  if (look) {
    look->transform().SetPositionAndRotation(from, shot.rotation);
    look->SetActive(true);
  }
  WeaponShots::Of(RT()).Launch(*this, look, shot);
}

void Weapon::Landed(GameObject* surface, Vec3 point, Vec3 normal, Vec3 velocity) {
  const float speed = glm::length(velocity);
  const Vec3 direction = speed > 1e-4f ? velocity / speed : kForward;
  // Placed even when surface is null, so a projectile that runs out of time still leaves its
  // impact. The template's up axis is turned to the normal, while sparks face along it.
  if (launch.impact)
    RT().Instantiate(launch.impact, point + normal * kOffSurface, FromToRotation(kUp, normal));
  if (surface) Impact(*surface, point, normal, direction, launch.damage, 0, DamageKind::Projectile);
}

// ---- beam ----

void Weapon::UpdateBeam(float dt) {
  const bool wanted = held_ && !beam.heat.overheated();
  if (beam.heat.Advance(dt, wanted) && beam.overheatSound)
    PlayClipAtPoint(beam.overheatSound, transform().position(), effects.volume);
  // Overheating is tested again because Advance may have just caused it; the beam then goes out in
  // this same frame.
  if (!wanted || beam.heat.overheated()) {
    StopBeam();
    return;
  }

  const Vec3 from = muzzle().position();
  const Ray aim = AimRay();
  const bool camera = aimRay_ || aimCamera;
  const Vec3 toward = camera ? AimPoint(aim, beam.range) - from : aim.direction;
  const Vec3 direction = glm::length(toward) > 1e-4f ? glm::normalize(toward) : muzzle().forward();
  RaycastHit hit;
  // The second cast is needed because something may stand between the muzzle and the point the
  // camera sees. This one decides what burns and how long the beam is.
  const bool met = Cast(from, direction, beam.range, hit);
  const float length = met ? hit.distance : beam.range;
  beamOn_ = true;

  if (GameObject* look = beam.look.get()) {
    look->transform().SetParent(nullptr);
    look->transform().SetPositionAndRotation(from, LookRotation(direction));
    look->transform().SetLocalScale({beam.width, beam.width, std::max(length, 1e-3f)});
    if (!look->activeSelf()) look->SetActive(true);
  }
  GameObject* glow = beam.glow.get();
  if (glow && glow->activeSelf() != met) glow->SetActive(met);
  if (recoil.shake > 0)
    if (Camera* view = aimCamera.get() ? aimCamera.get() : Camera::main())
      if (CameraShake* shake = view->gameObject().GetComponent<CameraShake>())
        shake->AddTrauma(recoil.shake * dt);
  if (!met) return;

  GameObject* surface = hit.gameObject();
  if (glow)
    glow->transform().SetPositionAndRotation(hit.point + hit.normal * kOffSurface, LookRotation(hit.normal));
  // Runs only while the beam touches something. StopBeam zeroes it, so a new beam marks at first
  // contact; with 0.15 s between marks and frames of 0.02 s, the next comes 8 frames later.
  burnWait_ -= dt;
  if (burnWait_ <= 0) {
    burnWait_ = beam.burnEvery;
    beam.burns.Place(hit.point, hit.normal, surface);
  }
  // Rates become shares of a frame: 40 damage a second over 0.02 s is 0.8, so the total does not
  // hang on the frame rate.
  if (surface)
    Impact(*surface, hit.point, hit.normal, direction, beam.damagePerSecond * dt, beam.force * dt,
           DamageKind::Beam);
}

// Runs on every frame without a beam, hence the activeSelf tests before switching anything off.
void Weapon::StopBeam() {
  beamOn_ = false;
  burnWait_ = 0;
  if (GameObject* look = beam.look.get(); look && look->activeSelf()) look->SetActive(false);
  if (GameObject* glow = beam.glow.get(); glow && glow->activeSelf()) glow->SetActive(false);
}

// ---- what a shot shows ----

void Weapon::ShowShot(Vec3 direction) {
  Transform& from = muzzle();
  if (ParticleSystem* flash = effects.flash.get())
    flash->Emit(std::clamp(effects.flashCount, 0, flash->maxParticles));
  if (Light* light = effects.flashLight.get()) {
    light->SetEnabled(true);
    flashLeft_ = effects.flashTime;
  }
  if (ParticleSystem* casings = effects.casings.get()) casings->Emit(1);
  if (effects.fireSound) PlayClipAtPoint(effects.fireSound, from.position(), effects.volume);

  // Falls back to the main camera, so a weapon aimed along its muzzle still kicks the view.
  Camera* camera = aimCamera.get() ? aimCamera.get() : Camera::main();
  if (CameraShake* shake = camera ? camera->gameObject().GetComponent<CameraShake>() : nullptr) {
    shake->Kick(recoil.kick, RT().random().Range(-recoil.kickAside, recoil.kickAside));
    shake->AddTrauma(recoil.shake);
  }
  if (recoil.push > 0)
    if (Rigidbody* body = ownerObject()->GetComponent<Rigidbody>(); body && !body->isKinematic()) {
      // The push is level and keeps its full strength at a slant: a shot along (0, -0.6, 0.8)
      // pushes along (0, 0, -1). A shot straight up or down gives no push. VelocityChange leaves
      // the body's mass out of it.
      Vec3 back = -direction;
      back.y = 0;
      if (glm::length(back) > 1e-4f)
        body->AddForce(glm::normalize(back) * recoil.push, ForceMode::VelocityChange);
    }
}

}  // namespace ih
