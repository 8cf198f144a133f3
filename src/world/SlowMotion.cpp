#include "world/SlowMotion.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace game {

using namespace ih;

namespace {

void ApplyScale(float scale) {
  RT().SetTimeScale(scale);
  RT().SetFixedDeltaTime(scale * SlowMotion::kNormalPhysicsStep);
}

}  // namespace

void SlowMotion::Fields(FieldVisitor& v) {
  v("enableSloMo", enableSloMo);
  v("slowMotionKey", slowMotionKey);
}

void SlowMotion::Update() {
  if (!enableSloMo) return;
  ApplyScale(Input::GetKey(slowMotionKey) ? kSlowScale : 1.0f);
}

void SlowMotion::OnDisable() {
  // A scene left while the key is held must not leave the next one slowed.
  if (enableSloMo) ApplyScale(1.0f);
}

}  // namespace game
