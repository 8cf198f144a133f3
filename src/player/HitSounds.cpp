/*
 * Binds three named operations, for animation events to call, to clips played at the main camera's
 * position.
 */
#include "player/HitSounds.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace game {

using namespace ih;

void HitSounds::Fields(FieldVisitor& v) {
  v("RPunch", RPunch);
  v("LPunch", LPunch);
  v("RKick", RKick);
}

void HitSounds::Describe(TypeBuilder<HitSounds>& t) {
  t.Op<&HitSounds::RightPunch>("RightPunch");
  t.Op<&HitSounds::LeftPunch>("LeftPunch");
  t.Op<&HitSounds::Kick>("Kick");
}

// An unset clip or a scene without a main camera plays nothing.
void HitSounds::PlayAtCamera(const AudioClip& clip) {
  const Camera* camera = Camera::main();
  if (!clip || !camera) return;
  PlayClipAtPoint(clip, camera->transform().position(), 1);
}

}  // namespace game
