#include "platform/weapons/Destructible.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/weapons/Explosion.h"

namespace ih {

void Destructible::Fields(FieldVisitor& v) {
  v("maxHealth", maxHealth);
  v("explosion", explosion);
  v("onDestroyed", onDestroyed);
}

void Destructible::Describe(TypeBuilder<Destructible>& t) {
  t.Op<&Destructible::Break>("Break");
}

void Destructible::Awake() {
  health_ = maxHealth;
}

void Destructible::TakeDamage(const DamageInfo& damage) {
  if (destroyed_) return;
  health_ -= damage.amount;
  if (health_ <= 0) BreakBy(damage.source);
}

void Destructible::Break() {
  if (!destroyed_) BreakBy(nullptr);
}

Vec3 Destructible::Centre() const {
  std::vector<Collider*> colliders;
  gameObject().GetComponentsInChildren(colliders);
  if (colliders.empty()) return transform().position();
  Vec3 sum(0);
  for (const Collider* collider : colliders) sum += collider->bounds().center;
  return sum / static_cast<float>(colliders.size());
}

void Destructible::BreakBy(GameObject* source) {
  destroyed_ = true;
  health_ = 0;
  const Vec3 centre = Centre();
  // Out of physics at once (its bodies first, so none is left without a shape): its own blast and the shots
  // of this frame pass where it stood.
  std::vector<Rigidbody*> bodies;
  gameObject().GetComponentsInChildren(bodies);
  for (Rigidbody* body : bodies) body->SetEnabled(false);
  std::vector<Collider*> colliders;
  gameObject().GetComponentsInChildren(colliders);
  for (Collider* collider : colliders) collider->SetEnabled(false);
  Log(gameObject().name() + " destroyed");
  if (explosion)
    if (GameObject* blast = RT().Instantiate(explosion, centre, kIdentity))
      if (Explosion* bang = blast->GetComponent<Explosion>()) {
        bang->source = source;
        bang->Detonate(&gameObject());
      }
  onDestroyed.Invoke();
  // Its parts fly as fragments now: the whole is not shown beside them for the rest of the frame.
  gameObject().SetActive(false);
  RT().Destroy(&gameObject());
}

}  // namespace ih
