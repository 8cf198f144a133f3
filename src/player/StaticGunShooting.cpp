/*
 * Each frame the gun looks up its target afresh, measures the distance and runs down its delay;
 * only a gun that is in range and not yet hit goes on to aim and fire.
 */
#include "player/StaticGunShooting.h"

#include "platform/core/Runtime.h"
#include "world/EnemyTarget.h"

namespace game {

using namespace ih;

void StaticGunShooting::Fields(FieldVisitor& v) {
  v("Gun", Gun);
  v("shootingSpot", shootingSpot);
  v("bulletPrefab", bulletPrefab);
  v("shootingDelay", shootingDelay);
  v("startAttackOnDistance", startAttackOnDistance);
}

void StaticGunShooting::Update() {
  player = EnemyTarget();
  GameObject* target = player.get();
  if (!target) return;
  const Vec3 feet = target->transform().position();
  distanceFormPlayer = glm::distance(transform().position(), feet);
  // The delay also runs down while the target is out of range, so a gun that has waited long
  // enough fires in the first frame of an approach.
  shootingDelay -= Time().deltaTime;
  if (distanceFormPlayer >= startAttackOnDistance || isDead) return;
  if (GameObject* turret = Gun.get()) turret->transform().LookAt(feet + Vec3(0, kAimRise, 0));
  if (shootingDelay > 0) return;
  for (size_t i = 0; i < shootingSpot.size() && i < bulletPrefab.size(); ++i) {
    const GameObject* spot = shootingSpot[i].get();
    if (!spot || !bulletPrefab[i]) continue;
    RT().Spawn(bulletPrefab[i], spot->transform().position(), spot->transform().rotation());
  }
  shootingDelay = kVolleyInterval;
}

}  // namespace game
