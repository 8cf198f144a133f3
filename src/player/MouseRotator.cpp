#include "player/MouseRotator.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace game {

using namespace ih;

namespace {

// Shifts goal and smoothed angle together by a whole turn, so the spring never swings the long way round.
void KeepWithinOneTurn(float& goal, float& smoothed) {
  if (goal > 180) {
    goal -= 360;
    smoothed -= 360;
  }
  if (goal < -180) {
    goal += 360;
    smoothed += 360;
  }
}

// The pointer on the screen in 0..1, x from the left and y from the bottom (up is up, as for "Mouse Y").
Vec2 PointerOnScreen() {
  const InputSystem* input = InputSystem::Current();
  if (!input) return Vec2(0.5f);
  const Vec2 size = input->screenSize();
  if (size.x <= 0 || size.y <= 0) return Vec2(0.5f);
  const Vec2 p = input->pointerPosition();
  return {p.x / size.x, 1 - p.y / size.y};
}

}  // namespace

void MouseRotator::Fields(FieldVisitor& v) {
  v("rotationRange", rotationRange);
  v("rotationSpeed", rotationSpeed);
  v("dampingTime", dampingTime);
  v("autoZeroVerticalOnMobile", autoZeroVerticalOnMobile);
  v("autoZeroHorizontalOnMobile", autoZeroHorizontalOnMobile);
  v("relative", relative);
  v("targetAngles", targetAngles);
  v("followAngles", followAngles);
  v("followVelocity", followVelocity);
  v("originalRotation", originalRotation);
}

void MouseRotator::Start() {
  originalRotation = transform().localRotation();
}

void MouseRotator::FollowMouseMovement() {
  const float horizontal = Input::GetAxis("Mouse X");
  const float vertical = Input::GetAxis("Mouse Y");
  KeepWithinOneTurn(targetAngles.y, followAngles.y);
  KeepWithinOneTurn(targetAngles.x, followAngles.x);
  targetAngles.x += vertical * rotationSpeed;
  targetAngles.y += horizontal * rotationSpeed;
  const Vec2 half = rotationRange * 0.5f;
  targetAngles.y = std::clamp(targetAngles.y, -half.y, half.y);
  targetAngles.x = std::clamp(targetAngles.x, -half.x, half.x);
}

void MouseRotator::FollowMousePosition() {
  const Vec2 pointer = PointerOnScreen();
  const Vec2 half = rotationRange * 0.5f;
  targetAngles.y = Lerp(-half.y, half.y, pointer.x);
  targetAngles.x = Lerp(-half.x, half.x, pointer.y);
}

void MouseRotator::Update() {
  transform().SetLocalRotation(originalRotation);
  if (relative)
    FollowMouseMovement();
  else
    FollowMousePosition();
  followAngles = SmoothDamp(followAngles, targetAngles, followVelocity, dampingTime, Time().deltaTime);
  // A positive x angle looks up, against the sense of a positive turn about x.
  transform().SetLocalRotation(originalRotation * EulerDegrees(-followAngles.x, followAngles.y, 0));
}

}  // namespace game
