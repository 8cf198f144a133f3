/*
 * Applies the health and stamina rules to a Vitals record it does not own, writing the levels in
 * place. TakeDamage only lowers health: the caller checks outOfHealth and calls Die, and Stagger
 * is a separate call as well. Spend is the one way stamina falls, so one-off costs and running
 * share the regain delay and the exhaustion rule.
 */
#include "platform/kit/CharacterVitals.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/TuningCheck.h"

namespace ih {

void Vitals::Fields(FieldVisitor& v) {
  v("maxHealth", maxHealth);
  v("maxStamina", maxStamina);
  v("runStaminaPerSecond", runStaminaPerSecond);
  v("jumpStaminaCost", jumpStaminaCost);
  v("lightStaminaCost", lightStaminaCost);
  v("heavyStaminaCost", heavyStaminaCost);
  v("staminaRegenPerSecond", staminaRegenPerSecond);
  v("staminaRegenDelay", staminaRegenDelay);
  v("runResumeShare", runResumeShare);
  v("staggerTime", staggerTime);
  v("knockbackSpeed", knockbackSpeed);
}

void Vitals::Check(const TuningCheck& check) {
  check.Positive(maxHealth, 100, "maxHealth");
  check.Positive(maxStamina, 100, "maxStamina");
}

void CharacterVitals::Fill() {
  v_.currentHealth = static_cast<float>(v_.maxHealth);
  v_.currentStamina = v_.maxStamina;
}

bool CharacterVitals::TakeDamage(float amount) {
  if (dead_ || !std::isfinite(amount) || amount <= 0) return false;
  v_.currentHealth = std::max(0.0f, v_.currentHealth - amount);
  return true;
}

void CharacterVitals::Die() {
  dead_ = true;
  staggerLeft_ = 0;
}

bool CharacterVitals::Revive() {
  if (!dead_) return false;
  dead_ = false;
  Fill();
  return true;
}

void CharacterVitals::Spend(float amount) {
  // Written this way round so that NaN is refused too; a cost of 0 does not restart the regain
  // delay.
  if (!(amount > 0)) return;
  v_.currentStamina = std::max(0.0f, v_.currentStamina - amount);
  sinceSpent_ = 0;
  // However it was emptied, running waits for a share to come back, so it never stutters on and off.
  if (v_.currentStamina <= 0) runExhausted_ = true;
}

bool CharacterVitals::Update(float dt, bool running) {
  if (staggerLeft_ > 0) staggerLeft_ = std::max(0.0f, staggerLeft_ - dt);
  bool stopRunning = false;
  if (running) {
    Spend(v_.runStaminaPerSecond * dt);
    stopRunning = runExhausted_;
  } else {
    sinceSpent_ += dt;
    if (sinceSpent_ >= v_.staminaRegenDelay)
      v_.currentStamina = std::min(v_.maxStamina, v_.currentStamina + v_.staminaRegenPerSecond * dt);
  }
  // With the defaults, emptied stamina waits 0.9 seconds and then regains 24 a second, so running
  // is allowed again at 20, about 0.83 seconds later.
  if (runExhausted_ && v_.currentStamina >= v_.runResumeShare * v_.maxStamina) runExhausted_ = false;
  return stopRunning;
}

}  // namespace ih
