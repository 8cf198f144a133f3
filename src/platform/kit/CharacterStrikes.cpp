/*
 * Runs one blow at a time on a timer. Light and Heavy turn a press into Begin, which restarts the
 * timer and empties the list of fighters already struck. Update then advances the blow, deals hits
 * during its window, and starts a queued light blow or ends this one. It must also run between
 * blows, as it counts the time that decides whether a chain continues.
 */
#include "platform/kit/CharacterStrikes.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/Heading.h"
#include "platform/kit/TuningCheck.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace ih {

void StrikeTuning::Fields(FieldVisitor& v) {
  v("lightDamage", lightDamage);
  v("heavyDamage", heavyDamage);
  v("finisherDamageScale", finisherDamageScale);
  v("lightDuration", lightDuration);
  v("heavyDuration", heavyDuration);
  v("lightHitWindow", lightHitWindow);
  v("heavyHitWindow", heavyHitWindow);
  v("comboWindow", comboWindow);
  v("strikeReach", strikeReach);
  v("strikeHeight", strikeHeight);
  v("strikeRadius", strikeRadius);
  v("heavyRadiusScale", heavyRadiusScale);
}

void StrikeTuning::Check(const TuningCheck& check) {
  check.Positive(lightDuration, 0.5f, "lightDuration");
  check.Positive(heavyDuration, 0.95f, "heavyDuration");
  TuningCheck::Window(lightHitWindow);
  TuningCheck::Window(heavyHitWindow);
}

CharacterStrikes::CharacterStrikes(const StrikeTuning& tuning, Listener& listener)
    : t_(tuning), listener_(listener) {
  overlap_.reserve(16);
  struck_.reserve(8);
}

void CharacterStrikes::Light() {
  if (kind_ == StrikeKind::Light) {
    // A press during a blow chains the next one once this one has landed (see Update).
    if (comboStep_ < 3) chainQueued_ = true;
    return;
  }
  if (kind_ == StrikeKind::Heavy) return;
  // sinceLightEnded_ starts huge, so the first press opens a chain at 1. With comboWindow 0.35, a
  // press 0.2 seconds after step 2 gives step 3; after the finisher or a heavy blow (step 0) it
  // gives 1.
  const bool continues = sinceLightEnded_ <= t_.comboWindow && comboStep_ > 0 && comboStep_ < 3;
  Begin(StrikeKind::Light, continues ? comboStep_ + 1 : 1);
}

void CharacterStrikes::Heavy() {
  if (kind_ == StrikeKind::Heavy) return;
  // By default the light window closes at 0.6 * 0.5 = 0.3 seconds; a heavy press before that is
  // dropped, not queued.
  if (kind_ == StrikeKind::Light && timer_.seconds() < t_.lightHitWindow.y * t_.lightDuration) return;
  Begin(StrikeKind::Heavy, 0);
}

void CharacterStrikes::Cancel() {
  if (kind_ != StrikeKind::None) End();
}

CharacterStrikes::Blow CharacterStrikes::Current() const {
  if (kind_ == StrikeKind::Heavy)
    return {t_.heavyDuration, t_.heavyHitWindow, t_.heavyDamage, t_.strikeRadius * t_.heavyRadiusScale};
  const float damage = comboStep_ >= 3 ? t_.lightDamage * t_.finisherDamageScale : t_.lightDamage;
  return {t_.lightDuration, t_.lightHitWindow, damage, t_.strikeRadius};
}

void CharacterStrikes::Begin(StrikeKind kind, int comboStep) {
  kind_ = kind;
  comboStep_ = comboStep;
  timer_.Start();
  chainQueued_ = false;
  struck_.clear();
  listener_.OnBlowBegun(kind, comboStep);
}

void CharacterStrikes::End() {
  // A cancelled light blow passes here too, so its chain can still be continued; comboStep_ is
  // kept for that.
  if (kind_ == StrikeKind::Light) sinceLightEnded_ = 0;
  kind_ = StrikeKind::None;
  timer_.Stop();
  chainQueued_ = false;
}

void CharacterStrikes::Update(float dt, GameObject& self) {
  if (kind_ == StrikeKind::None) {
    sinceLightEnded_ += dt;
    return;
  }
  const Blow blow = Current();
  timer_.Advance(dt, blow.duration);
  // Hits are looked for on every frame that overlaps the window, however long the frame.
  if (timer_.ReachedInto(blow.window)) DealHits(self);
  // The queued blow starts as the window closes, so a chain skips the rest of the blow's duration.
  if (kind_ == StrikeKind::Light && chainQueued_ && timer_.progress() >= blow.window.y) {
    Begin(StrikeKind::Light, comboStep_ + 1);
    return;
  }
  if (timer_.finished()) End();
}

void CharacterStrikes::DealHits(GameObject& self) {
  const Blow blow = Current();
  const Transform& at = self.transform();
  const Vec3 center = at.position() + Flat(at.forward()) * t_.strikeReach + kUp * t_.strikeHeight;
  Physics::OverlapSphere(center, blow.radius, overlap_, kAllLayers, QueryTriggers::Ignore);
  for (Collider* collider : overlap_) {
    GameObject& other = collider->gameObject();
    if (other.transform().IsChildOf(at)) continue;
    EnemyAI* enemy = other.GetComponentInParent<EnemyAI>();
    if (!enemy || enemy->isDead()) continue;
    // The window can span several frames and a fighter can have several colliders; without this,
    // one blow would hurt it repeatedly.
    if (std::find(struck_.begin(), struck_.end(), enemy) != struck_.end()) continue;
    struck_.emplace_back(enemy);
    // Only the first fighter struck is reported, before its damage is dealt.
    if (struck_.size() == 1) listener_.OnBlowLanded(kind_, comboStep_);
    enemy->TakeDamage(blow.damage, &self);
  }
}

}  // namespace ih
