// The one way a hit hurts something: a weapon's bullet, beam or projectile and an explosion's blast all
// report through Damageable, which whatever has health implements on one of its components. A hit on any
// collider of an object reaches the nearest Damageable on that object or above it.
#pragma once

#include <span>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace ih {

class GameObject;

enum class DamageKind { Bullet, Projectile, Beam, Blast };

inline std::span<const EnumName> EnumNames(DamageKind) {
  static const EnumName kNames[] = {{"Bullet", 0}, {"Projectile", 1}, {"Beam", 2}, {"Blast", 3}};
  return kNames;
}

struct DamageInfo {
  float amount = 0;
  DamageKind kind = DamageKind::Bullet;
  Vec3 point{0};                 // where it landed
  Vec3 direction{0, 0, 1};       // the way it travelled (from a blast's centre, for a blast)
  GameObject* source = nullptr;  // who fired it (the shooter's root object), or null
};

class Damageable {
 public:
  virtual void TakeDamage(const DamageInfo& damage) = 0;

 protected:
  ~Damageable() = default;
};

// The Damageable that a hit on `hit` reaches: on the object itself or its nearest parent; null when none.
Damageable* FindDamageable(const GameObject& hit);
// Hands `damage` to what `hit` belongs to; false when nothing there takes damage or the amount is not
// positive and finite.
bool ApplyDamage(const GameObject& hit, const DamageInfo& damage);

}  // namespace ih
