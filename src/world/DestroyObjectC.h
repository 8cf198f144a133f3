// Removes its object some time after it starts. With an effect template, the effect appears at the object
// when it starts, the object's box collider goes 3 s later and the object 3 s after that; without one the
// object goes after `duration` seconds.
#pragma once

#include "platform/core/Component.h"

namespace game {

class DestroyObjectC : public ih::Component {
 public:
  float duration = 0;  // seconds; used without an effect
  ih::TemplateRef DestroyEffect;

  static constexpr float kEffectStageSeconds = 3;

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;

 private:
  ih::Routine DestroyAfterEffect();
};

}  // namespace game
