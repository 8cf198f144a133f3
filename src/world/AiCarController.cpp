/*
 * Drives a car at the current target and runs its guns on a separate timer. Update handles death
 * first, then refreshes the target, the destination and the front wheels. FireAfterTime, first
 * scheduled by Start, measures the agent's path to the destination Update gave it. Die sets
 * isDead, which silences the guns, and done, which keeps the death steps to a single run.
 */
#include "world/AiCarController.h"

#include "level/MyGameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshAgent.h"
#include "world/EnemyTarget.h"

namespace game {

using namespace ih;

void AiCarController::Fields(FieldVisitor& v) {
  v("health", health);
  v("fireDelay", fireDelay);
  v("stopdistance", stopdistance);
  v("startAttackOnDistance", startAttackOnDistance);
  v("FL_Wheel", FL_Wheel);
  v("FR_Wheel", FR_Wheel);
  v("exploder", exploder);
  v("Smoke", Smoke);
  v("gunSpots", gunSpots);
  v("fires", fires);
  v("deadClip", deadClip);
}

void AiCarController::Describe(TypeBuilder<AiCarController>& t) {
  // Start and FireAfterTime schedule the check by this same string, so all three must change
  // together.
  t.Op<&AiCarController::FireAfterTime>("FireAfterTime");
}

void AiCarController::Start() {
  agent = gameObject().GetComponent<NavMeshAgent>();
  if (!agent)
    Log("AiCarController '" + gameObject().name() + "': no NavMeshAgent; it neither drives nor fires");
  Invoke("FireAfterTime", fireDelay);
}

void AiCarController::FireAfterTime() {
  // A car that never had a destination has no path to measure: it holds its fire rather than shoot at
  // nothing.
  if (!isDead && agent && agent->hasPath() && agent->remainingDistance() <= startAttackOnDistance) Volley();
  // Rescheduled whatever the test above decided, so a car out of range or still without a path is
  // checked again after the next delay.
  Invoke("FireAfterTime", fireDelay);
}

void AiCarController::Volley() {
  // Pairs spots and projectiles by index up to the shorter list: four spots with two projectiles
  // fire from spots 0 and 1.
  const size_t count = gunSpots.size() < fires.size() ? gunSpots.size() : fires.size();
  if (count < gunSpots.size())
    RT().LogOnce("AiCarController.fires", "AiCarController '" + gameObject().name() +
                                              "': fires is shorter than gunSpots; some spots stay quiet");
  for (size_t i = 0; i < count; ++i) {
    const GameObject* spot = gunSpots[i].get();
    // A gap skips only its own index, so later pairs still match.
    if (!spot || !fires[i]) continue;
    RT().Spawn(fires[i], spot->transform().position(), spot->transform().rotation());
  }
}

void AiCarController::Update() {
  if (health <= 0 && !done) Die();

  player = EnemyTarget();
  GameObject* target = player.get();
  NavMeshAgent* nav = agent.get();
  if (!target || !nav) return;
  const Vec3 goal = target->transform().position();
  nav->SetDestination(goal);
  nav->stoppingDistance = stopdistance;
  if (FL_Wheel && FR_Wheel) {
    const Vec3 aim = goal + Vec3(0, kWheelAimRise, 0);
    FL_Wheel->transform().LookAt(aim);
    FR_Wheel->transform().LookAt(aim);
  }
}

void AiCarController::Die() {
  isDead = true;
  if (exploder) RT().Instantiate(exploder, transform().position(), kIdentity);
  // The removal is delayed, so the object is still there for the smoke and sound below.
  RT().Destroy(&gameObject(), kRemovalDelay);
  if (MyGameManager* manager = MyGameManager::instance.get())
    manager->EnemyKilledIncremental(1);
  else
    Log("AiCarController: no game manager in this scene; the kill is not counted");
  if (GameObject* smoke = Smoke.get()) smoke->SetActive(true);
  if (AudioSource* source = gameObject().GetComponent<AudioSource>(); source && deadClip)
    source->PlayOneShot(deadClip, kDeathVolume);
  done = true;
}

}  // namespace game
