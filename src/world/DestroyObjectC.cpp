/*
 * Removes its object after `duration` seconds or, when an effect is set, places that effect here
 * and follows fixed stages instead, ignoring `duration`.
 */
#include "world/DestroyObjectC.h"

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"

namespace game {

using namespace ih;

void DestroyObjectC::Fields(FieldVisitor& v) {
  v("duration", duration);
  v("DestroyEffect", DestroyEffect);
}

void DestroyObjectC::Start() {
  if (DestroyEffect)
    StartRoutine(DestroyAfterEffect());
  else
    RT().Destroy(&gameObject(), duration);
}

Routine DestroyObjectC::DestroyAfterEffect() {
  if (GameObject* effect = RT().Instantiate(DestroyEffect))
    effect->transform().SetPosition(transform().position());
  co_await Wait(kEffectStageSeconds);
  // The box goes off one stage before the object does, so it stops colliding first.
  if (BoxCollider* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
  RT().Destroy(&gameObject(), kEffectStageSeconds);
}

}  // namespace game
