/*
 * Carries out the two steps of a hit, a push with a sound and then an explosion with a score, as
 * free functions that keep no state of their own. Both look up the current game manager at each
 * call, for the sounds and, in Explode, for the score. Waiting between the two steps is left to
 * the caller.
 */
#include "level/RampageBlast.h"

#include "level/MyGameManager.h"
#include "platform/core/MissingRef.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"

namespace game::RampageBlast {

using namespace ih;

namespace {
constexpr float kPushForce = 2000;
constexpr float kPushLift = 0.2f;   // upward share of the push direction
constexpr float kRemovalDelay = 4;  // seconds from the explosion
constexpr float kImpactVolume = 3;
constexpr float kExplosionVolume = 8;
constexpr size_t kImpactClips[] = {1, 2};
constexpr size_t kExplosionClip = 4;
constexpr int kScoreMin = 5;
constexpr int kScoreMax = 9;

MyGameManager* Manager() {
  MyGameManager* manager = MyGameManager::instance.get();
  if (!manager)
    RT().LogOnce("RampageBlast.manager", "rampage hit: no game manager in this scene; no sound and no score");
  return manager;
}
}  // namespace

// The heading's own y is replaced by the lift and the result is not rescaled: forward (0, 0, 1)
// gives (0, 0.2, 1) * 2000 = (0, 400, 2000). Without a body only the sound is left.
void Shove(Rigidbody* body, const Vec3& forward) {
  if (body) body->AddForce(Vec3(forward.x, kPushLift, forward.z) * kPushForce);
  if (MyGameManager* manager = Manager())
    manager->PlayClip(kImpactClips[RT().random().Chance(0.5f) ? 0 : 1], kImpactVolume);
}

void Explode(GameObject& target) {
  MyGameManager* manager = Manager();
  // Without a manager the object stays too, since this return comes before its removal.
  if (!manager) return;
  if (manager->ExplosionPrefab)
    RT().Instantiate(manager->ExplosionPrefab, target.transform().position(), kIdentity, &target);
  else
    LogMissing(*manager, "ExplosionPrefab");
  manager->levelScore += RT().random().Range(kScoreMin, kScoreMax);
  manager->SetLevelUpText();
  manager->PlayClip(kExplosionClip, kExplosionVolume);
  RT().Destroy(&target, kRemovalDelay);
}

}  // namespace game::RampageBlast
