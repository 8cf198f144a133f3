/*
 * Eases an object towards a point above its target. The height is added along the world's y axis,
 * so a tilted target does not swing the point sideways.
 */
#include "player/RerazuroFollowTargetPos.h"

#include "platform/core/Runtime.h"

namespace game {

using namespace ih;

void RerazuroFollowTargetPos::Fields(FieldVisitor& v) {
  v("TargetObject", TargetObject);
  v("myTransform", myTransform);
  v("LerpSpeed", LerpSpeed);
  v("YOffset", YOffset);
}

void RerazuroFollowTargetPos::Start() {
  myTransform = &gameObject();
}

void RerazuroFollowTargetPos::Update() {
  if (!TargetObject || !myTransform) return;
  Transform& follower = myTransform->transform();
  const Vec3 goal = TargetObject->transform().position() + Vec3(0, YOffset, 0);
  // Speed 3 at 0.02 seconds covers 6 percent.
  follower.SetPosition(Lerp(follower.position(), goal, LerpSpeed * Time().deltaTime));
}

}  // namespace game
