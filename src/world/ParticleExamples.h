// A record describing one example effect: what it is called and shows, whether it is a weapon effect, and
// where its particle system sits. Scene data may list these; the game reads none of it.
#pragma once

#include <string>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace game {

struct ParticleExamples {
  std::string title;
  std::string description;
  bool isWeaponEffect = false;
  ih::Ref<ih::GameObject> particleSystemGO;
  ih::Vec3 particlePosition{0};
  ih::Vec3 particleRotation{0};  // Euler degrees

  void Fields(ih::FieldVisitor& v) {
    v("title", title);
    v("description", description);
    v("isWeaponEffect", isWeaponEffect);
    v("particleSystemGO", particleSystemGO);
    v("particlePosition", particlePosition);
    v("particleRotation", particleRotation);
  }
};

}  // namespace game
