// Something that shots and blasts can break: it takes damage through Damageable and, when its health is
// gone, goes: its colliders stop at once, its `explosion` is placed at its centre and told what it
// destroys (so the object's own parts fly apart as fragments, and a barrel's blast can set off the next
// one), and the object is removed at the end of the frame. Reports its end with onDestroyed and a line in
// the log ("<name> destroyed").
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/weapons/Damage.h"

namespace ih {

class Destructible final : public Component, public Damageable {
 public:
  float maxHealth = 50;
  TemplateRef explosion;  // placed where it breaks; empty: it just goes
  Event<> onDestroyed;

  float health() const { return health_; }
  bool destroyed() const { return destroyed_; }
  // Breaks it now, whatever its health.
  void Break();

  void TakeDamage(const DamageInfo& damage) override;
  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<Destructible>& t);
  void Awake() override;

 private:
  void BreakBy(GameObject* source);
  Vec3 Centre() const;

  float health_ = 0;
  bool destroyed_ = false;
};

}  // namespace ih
