/*
 * Each frame picks the store's current character as target, eases the orbit step toward the drag
 * or the idle drift, eases the field of view, and last orbits the target by that step.
 */
#include "player/RotateController.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "store/InAppPurchase.h"

namespace game {

using namespace ih;

void RotateController::Fields(FieldVisitor& v) {
  v("target", target);
  v("rotateSpeed", rotateSpeed);
  v("x", x);
  v("y", y);
  v("StartEvent", StartEvent);
}

void RotateController::Awake() {
  StartEvent.Invoke();
}

void RotateController::Update() {
  const InAppPurchase* store = InAppPurchase::instance.get();
  // A missing store or an index outside the list leaves no target, so the orbit pauses while step
  // and zoom keep easing.
  const IAP* shown =
      store && store->PlayerIndex >= 0 && store->PlayerIndex < static_cast<int>(store->Players.size())
          ? &store->Players[store->PlayerIndex]
          : nullptr;
  target = shown ? shown->player.get() : nullptr;

  const float dt = Time().deltaTime;
  Camera* camera = Camera::main();
  float zoom = kRestZoom;
  if (Input::GetMouseButton(0)) {
    // At rotateSpeed 5 the clamp limits the goal to 10 degrees per frame.
    const float drag = std::clamp(Input::GetAxis("Mouse X"), -kMaxDrag, kMaxDrag);
    x = Lerp(x, drag * rotateSpeed, dt * 5);
    if (camera) camera->fieldOfView = std::clamp(camera->fieldOfView, kDragZoom, kRestZoom);
    zoom = kDragZoom;
  } else {
    // At rotateSpeed 5 the drift goal is 0.1 degrees.
    x = Lerp(x, rotateSpeed * kDriftFactor, dt * 10);
  }
  if (camera) camera->fieldOfView = Lerp(camera->fieldOfView, zoom, dt);
  if (target) transform().RotateAround(target->transform().position(), kUp, x);
}

}  // namespace game
