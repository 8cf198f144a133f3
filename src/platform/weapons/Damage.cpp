/*
 * Damage is delivered synchronously: TakeDamage has run, along with whatever it set off, by the
 * time ApplyDamage returns true.
 */
#include "platform/weapons/Damage.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace ih {

Damageable* FindDamageable(const GameObject& hit) {
  return hit.GetComponentInParent<Damageable>();
}

bool ApplyDamage(const GameObject& hit, const DamageInfo& damage) {
  if (!(damage.amount > 0) || !std::isfinite(damage.amount)) return false;
  Damageable* target = FindDamageable(hit);
  if (!target) return false;
  target->TakeDamage(damage);
  return true;
}

}  // namespace ih
