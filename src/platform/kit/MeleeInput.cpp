/*
 * Turns the input of each frame into calls on the ThirdPersonController beside it. Update reads
 * the move axes and touch stick, turns them into a ground direction of the view, passes heading
 * and movement on, then the jump, crouch and strikes, and ends with the aim. Between frames it
 * keeps the movement wish and the state of the aiming press, which OnDisable clears.
 */
#include "platform/kit/MeleeInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/kit/TouchStick.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

namespace ih {

void MeleeInput::Fields(FieldVisitor& v) {
  v("useHorizontalInput", useHorizontalInput);
  v("useVerticalInput", useVerticalInput);
  v("cameraObject", cameraObject);
  v("touchStick", touchStick);
  v("rightClickTime", rightClickTime);
  v("pointerStrikes", pointerStrikes);
}

void MeleeInput::Start() {
  controller_ = gameObject().GetComponent<ThirdPersonController>();
  if (!controller_)
    Log("MeleeInput on '" + gameObject().name() +
        "': no ThirdPersonController on the object; input goes nowhere");
}

void MeleeInput::OnDisable() {
  move_ = Vec2(0);
  rightHeld_ = 0;
  rightBeganFree_ = false;
  ThirdPersonController* controller = controller_.get();
  if (controller) {
    // The controller is told to stand still and, if this component asked for the aim posture, to
    // leave it, since no further Update comes to replace the last orders.
    controller->Move(Vec3(0), false);
    if (aimHeld_) controller->SetStrafe(false);
  }
  aimHeld_ = false;
}

void MeleeInput::Update() {
  ThirdPersonController* controller = controller_.get();
  // With the controller gone or dead, moveInput() reads zero instead of the last wish.
  if (!controller || controller->isDead()) {
    move_ = Vec2(0);
    return;
  }
  const bool onInterface = PressOnInterface();
  move_ = ReadMove();
  Vec3 aimForward{0, 0, 1};
  const Vec3 world = ToWorld(move_, aimForward);
  controller->SetAimDirection(aimForward);
  controller->Move(world, Input::GetAction(Action::Run));

  if (Input::GetActionDown(Action::Jump)) controller->Jump();
  if (Input::GetActionDown(Action::Crouch)) controller->ToggleCrouch();
  const bool pointerStrike =
      pointerStrikes && !onInterface && Input::GetActionDown(Action::LightStrike, Through::PointerButtons);
  // Only pointer presses are checked against the interface; a key or gamepad button strikes even
  // while the pointer is over it.
  if (pointerStrike || Input::GetActionDown(Action::LightStrike, Through::OtherInputs))
    controller->LightStrike();
  if (Input::GetActionDown(Action::HeavyStrike)) controller->HeavyStrike();
  UpdateAim(*controller, onInterface);
}

Vec2 MeleeInput::ReadMove() const {
  Vec2 move{0};
  const TouchStick* stick = touchStick.get();
  const Vec2 touch = stick ? stick->value() : Vec2(0);
  if (useHorizontalInput) move.x = Input::GetAxisRaw("Horizontal") + touch.x;
  if (useVerticalInput) move.y = Input::GetAxisRaw("Vertical") + touch.y;
  const float length = glm::length(move);
  // Only lengths above 1 are scaled down: (1, 1) becomes about (0.71, 0.71), so diagonals are no
  // faster, while a half-tilted stick keeps its 0.5.
  return length > 1 ? move / length : move;
}

// Input space (x right, y forward) onto the ground plane of the view. `aimForward` is the view's heading.
Vec3 MeleeInput::ToWorld(Vec2 move, Vec3& aimForward) const {
  const GameObject* view = cameraObject.get();
  if (!view) {
    const Camera* main = Camera::main();
    view = main ? &main->gameObject() : nullptr;
  }
  Vec3 forward{0, 0, 1};
  if (view) {
    const Transform& t = view->transform();
    forward = Vec3(t.forward().x, 0, t.forward().z);
    // A camera looking straight down heads where its top edge points.
    if (glm::length(forward) < 1e-3f) forward = Vec3(t.up().x, 0, t.up().z);
    forward = glm::length(forward) < 1e-3f ? Vec3(0, 0, 1) : glm::normalize(forward);
  }
  aimForward = forward;
  const Vec3 right = glm::cross(kUp, forward);
  return right * move.x + forward * move.y;
}

bool MeleeInput::PressOnInterface() const {
  const UISystem* ui = RT().Service<UISystem>();
  return ui && ui->pointerOverUI();
}

// A mouse button bound to Aim is both the heavy strike (a short click) and the aim (held); Aim's keys
// and gamepad buttons aim at once.
void MeleeInput::UpdateAim(ThirdPersonController& controller, bool pressOnInterface) {
  const bool right = Input::GetAction(Action::Aim, Through::PointerButtons);
  if (Input::GetActionDown(Action::Aim, Through::PointerButtons)) {
    // Whether the press began on the interface is settled here, once; dragging off a button later
    // does not turn that press into an aim or a strike.
    rightHeld_ = 0;
    rightBeganFree_ = !pressOnInterface;
  }
  if (right && rightBeganFree_) rightHeld_ += Time().deltaTime;
  // The release counts once no pointer button bound to Aim is held any more. With rightClickTime
  // 0.22, letting go after 0.1 s strikes, while after 0.3 s it just ends the aim.
  if (Input::GetActionUp(Action::Aim, Through::PointerButtons) && !right) {
    if (rightBeganFree_ && rightHeld_ < rightClickTime) controller.HeavyStrike();
    rightHeld_ = 0;
    rightBeganFree_ = false;
  }
  const bool aim = Input::GetAction(Action::Aim, Through::OtherInputs) ||
                   (right && rightBeganFree_ && rightHeld_ >= rightClickTime);
  // The controller hears of changes only, so a posture set elsewhere is not overwritten every
  // frame.
  if (aim == aimHeld_) return;
  aimHeld_ = aim;
  controller.SetStrafe(aim);
}

}  // namespace ih
