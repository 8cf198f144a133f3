// The character's rampage hits: an object tagged "rampage" that the character runs into is shoved away
// and, a second later, blows up for a score. It sits on the character next to the ThirdPersonController,
// whose rampage hook it takes. The player's projectiles use the same explosion step (RequestExplosion).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class RampageHit : public ih::Component {
 public:
  static void Describe(ih::TypeBuilder<RampageHit>& t);
  void Awake() override;

  // A hit by the character: shoves the object along the character's forward direction (and a little up),
  // plays an impact sound and requests the explosion. Anything not tagged "rampage" is left alone.
  void SmokeEffect(const ih::Contact& contact);
  // Remembers `target` and blows it up a second later. Only the latest target is remembered, so two hits
  // within that second both blow up the second object.
  void RequestExplosion(ih::GameObject& target);
  // The explosion step: an explosion on the remembered object, the score, the sound, the object's removal.
  void Explode();

 private:
  ih::Ref<ih::GameObject> target_;
};

}  // namespace game
