#include "player/BikeRampage.h"

#include "level/MyGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace ih;

namespace {

constexpr const char* kRampageTag = "rampage";
constexpr float kPushForce = 2000;
constexpr float kPushLift = 0.2f;      // upward share of the push direction
constexpr double kExplosionDelay = 1;  // seconds from the hit
constexpr float kRemovalDelay = 4;     // seconds from the explosion
constexpr float kImpactVolume = 3;
constexpr float kExplosionVolume = 8;
constexpr size_t kImpactClips[] = {1, 2};
constexpr size_t kExplosionClip = 4;
constexpr int kScoreMin = 5;
constexpr int kScoreMax = 9;
// What the bike's speed adds to the shove, per metre per second of it.
constexpr float kKnockAhead = 0.4f;
constexpr float kKnockAside = 0.35f;
constexpr float kKnockUp = 1.5f;  // metres per second, whatever the speed
constexpr float kKnockUpPerSpeed = 0.3f;

MyGameManager* Manager() {
  MyGameManager* manager = MyGameManager::instance.get();
  if (!manager)
    RT().LogOnce("BikeRampage.manager", "BikeRampage: no game manager in this scene; no sound and no score");
  return manager;
}

}  // namespace

void BikeRampage::Awake() {
  bike_ = gameObject().GetComponent<Rigidbody>();
}

int BikeRampage::pending() const {
  int count = 0;
  for (const Smash& s : smashes_)
    if (s.target && !s.exploded) ++count;
  return count;
}

BikeRampage::Smash* BikeRampage::SlotFor(const GameObject& target) {
  Smash* free = nullptr;
  Smash* oldestDone = nullptr;
  for (Smash& s : smashes_) {
    GameObject* tracked = s.target.get();
    if (tracked == &target) return nullptr;  // already smashed: it counts once
    if (!tracked) {
      if (!free) free = &s;
    } else if (s.exploded && (!oldestDone || s.explodesAt < oldestDone->explodesAt)) {
      oldestDone = &s;
    }
  }
  return free ? free : oldestDone;
}

void BikeRampage::OnContactBegin(const Contact& contact) {
  GameObject* other = contact.other;
  if (!other || !other->CompareTag(kRampageTag)) return;
  Smash* slot = SlotFor(*other);
  if (!slot) return;
  if (Rigidbody* body = other->GetComponent<Rigidbody>()) {
    const Vec3 forward = transform().forward();
    body->AddForce(Vec3(forward.x, kPushLift, forward.z) * kPushForce);
    Knock(*body, *other);
  }
  *slot = {Ref<GameObject>(other), Time().time + kExplosionDelay, false};
  if (MyGameManager* manager = Manager())
    manager->PlayClip(kImpactClips[RT().random().Chance(0.5f) ? 0 : 1], kImpactVolume);
}

void BikeRampage::Knock(Rigidbody& body, const GameObject& target) {
  // The mech's shove barely stirs what a fast bike hits: it would ride on with the object in front of it
  // like a plough. The bike's speed throws the object up and off its line instead.
  const Rigidbody* bike = bike_.get();
  const float speed = bike ? glm::length(bike->velocity()) : 0.0f;
  const Vec3 ahead = Vec3(transform().forward().x, 0, transform().forward().z);
  const Vec3 right = transform().right();
  const float off = glm::dot(target.transform().position() - transform().position(), right);
  const float side = off >= 0 ? 1.0f : -1.0f;
  body.AddForce(ahead * (kKnockAhead * speed) + right * (side * kKnockAside * speed) +
                    kUp * (kKnockUp + kKnockUpPerSpeed * speed),
                ForceMode::VelocityChange);
}

void BikeRampage::Update() {
  const double now = Time().time;
  for (Smash& s : smashes_) {
    GameObject* target = s.target.get();
    if (!target || s.exploded || s.explodesAt > now) continue;
    s.exploded = true;
    Explode(*target);
  }
}

void BikeRampage::Explode(GameObject& target) {
  MyGameManager* manager = Manager();
  if (!manager) return;
  if (manager->ExplosionPrefab)
    RT().Instantiate(manager->ExplosionPrefab, target.transform().position(), kIdentity, &target);
  else
    RT().LogOnce("BikeRampage.explosion", "MyGameManager: ExplosionPrefab is not set; skipped");
  manager->levelScore += RT().random().Range(kScoreMin, kScoreMax);
  manager->SetLevelUpText();
  manager->PlayClip(kExplosionClip, kExplosionVolume);
  RT().Destroy(&target, kRemovalDelay);
}

}  // namespace game
