// A character's health and stamina. Vitals is the record: the limits, costs and rates a scene tunes, and
// the levels now, which the HUD reads. CharacterVitals keeps the rules: damage lowers health and staggers,
// health at 0 is death until a revive, spending stamina holds its regain back for a moment, and stamina
// emptied keeps the character from running until a share of it is back.
#pragma once

#include "platform/core/Fields.h"

namespace ih {

class TuningCheck;

struct Vitals {
  int maxHealth = 100;
  float maxStamina = 100;
  float runStaminaPerSecond = 14;
  float jumpStaminaCost = 10;
  float lightStaminaCost = 6;
  float heavyStaminaCost = 22;
  float staminaRegenPerSecond = 24;
  float staminaRegenDelay = 0.9f;  // seconds after the last spending before stamina comes back
  // Once emptied, running waits until this share of the maximum is back.
  float runResumeShare = 0.2f;
  // Being hit: seconds the character is held, and how fast it is pushed away from the blow.
  float staggerTime = 0.45f;
  float knockbackSpeed = 5;

  // The levels now (run-time values, not read from scenes).
  float currentHealth = 0;
  float currentStamina = 0;

  void Fields(FieldVisitor& v);
  void Check(const TuningCheck& check);
};

class CharacterVitals {
 public:
  explicit CharacterVitals(Vitals& vitals) : v_(vitals) {}

  // Full health and stamina, as a character wakes.
  void Fill();

  // Lowers health by `amount`; false (and nothing changes) when dead or the amount is not positive and
  // finite.
  bool TakeDamage(float amount);
  bool outOfHealth() const { return v_.currentHealth <= 0; }
  void Stagger() { staggerLeft_ = v_.staggerTime; }
  void Die();
  // A fallen character back with full health and stamina; false when it was not dead.
  bool Revive();

  void Spend(float amount);
  // One frame: the stagger runs down, and stamina is spent on running or regained. True when running has
  // just emptied it, so the running must stop.
  bool Update(float dt, bool running);

  bool dead() const { return dead_; }
  bool staggered() const { return staggerLeft_ > 0; }
  // Neither dead nor held by a hit.
  bool canAct() const { return !dead_ && staggerLeft_ <= 0; }
  bool mayRun() const { return !runExhausted_ && v_.currentStamina > 0; }

 private:
  Vitals& v_;
  bool dead_ = false;
  bool runExhausted_ = false;
  float staggerLeft_ = 0;
  float sinceSpent_ = 1e6f;
};

}  // namespace ih
