#include "player/BikeRampage.h"

#include "level/RampageBlast.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace ih;

namespace {

// What the bike's speed adds to the shove, per metre per second of it.
constexpr float kKnockAhead = 0.4f;
constexpr float kKnockAside = 0.35f;
constexpr float kKnockUp = 1.5f;  // metres per second, whatever the speed
constexpr float kKnockUpPerSpeed = 0.3f;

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
  if (!other || !other->CompareTag(RampageBlast::kTag)) return;
  Smash* slot = SlotFor(*other);
  if (!slot) return;
  Rigidbody* body = other->GetComponent<Rigidbody>();
  if (body) Knock(*body, *other);
  *slot = {Ref<GameObject>(other), Time().time + RampageBlast::kExplosionDelay, false};
  RampageBlast::Shove(body, transform().forward());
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
    RampageBlast::Explode(*target);
  }
}

}  // namespace game
