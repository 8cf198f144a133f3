/*
 * Forwards game code's static input reads to the InputSystem that is current at the moment of each
 * call, keeping no input state of its own. Action, key, mouse button and axis reads pass through
 * Readable(), so they give false or 0 both without a system and while it blocks game input.
 * Pointer positions and the bindings ask InputSystem::Current() directly and therefore still
 * answer while game input is blocked.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace ih {
namespace {

// Checked before kMouse0 + button is formed, since -1 or kMouseButtons would address a slot
// outside the mouse buttons.
bool ValidButton(int button) {
  return button >= 0 && button < keys::kMouseButtons;
}

// The input system whose state game code may read now; null while there is none or it is blocked.
const InputSystem* Readable() {
  const InputSystem* in = InputSystem::Current();
  return in && !in->gameInputBlocked() ? in : nullptr;
}

}  // namespace

bool Input::GetAction(Action action, Through through) {
  const InputSystem* in = Readable();
  return in && in->ActionHeld(action, through);
}
bool Input::GetActionDown(Action action, Through through) {
  const InputSystem* in = Readable();
  return in && in->ActionPressed(action, through);
}
bool Input::GetActionUp(Action action, Through through) {
  const InputSystem* in = Readable();
  return in && in->ActionReleased(action, through);
}
bool Input::GetKey(std::string_view key) {
  const InputSystem* in = Readable();
  return in && in->GetKey(key);
}
bool Input::GetKeyDown(std::string_view key) {
  const InputSystem* in = Readable();
  return in && in->GetKeyDown(key);
}
bool Input::GetKeyUp(std::string_view key) {
  const InputSystem* in = Readable();
  return in && in->GetKeyUp(key);
}
bool Input::GetMouseButton(int button) {
  const InputSystem* in = Readable();
  return in && ValidButton(button) && in->state().Held(keys::kMouse0 + button);
}
bool Input::GetMouseButtonDown(int button) {
  const InputSystem* in = Readable();
  return in && ValidButton(button) && in->state().Pressed(keys::kMouse0 + button);
}
bool Input::GetMouseButtonUp(int button) {
  const InputSystem* in = Readable();
  return in && ValidButton(button) && in->state().Released(keys::kMouse0 + button);
}
Vec2 Input::mousePosition() {
  const InputSystem* in = InputSystem::Current();
  // The pointer is kept with y down, so y is flipped here: on a screen 720 pixels high, a pointer
  // 100 below the top reads 620.
  return in ? Vec2(in->pointerPosition().x, in->screenSize().y - in->pointerPosition().y) : Vec2(0);
}
Vec2 Input::overlayMousePosition() {
  const InputSystem* in = InputSystem::Current();
  return in ? in->pointerPosition() : Vec2(0);
}
Vec2 Input::canvasMousePosition() {
  const InputSystem* in = InputSystem::Current();
  return in ? in->pointerCanvasPosition() : Vec2(0);
}
float Input::GetAxis(std::string_view axis) {
  const InputSystem* in = Readable();
  return in ? in->GetAxis(axis) : 0.0f;
}
const InputBindings& Input::bindings() {
  // The result is a reference, so the fallback has to outlive the call; it is built once, on the
  // first call.
  static const InputBindings kDefaults;
  const InputSystem* in = InputSystem::Current();
  return in ? in->bindings() : kDefaults;
}
float Input::GetAxisRaw(std::string_view axis) {
  const InputSystem* in = Readable();
  return in ? in->GetAxisRaw(axis) : 0.0f;
}

}  // namespace ih
