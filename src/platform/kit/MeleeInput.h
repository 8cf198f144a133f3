// Reads the player's controls and feeds them to the ThirdPersonController on the same object: movement
// relative to the camera from the move actions, the gamepad's left stick and the touch stick; run, jump,
// the two strikes, crouch and aim, each through its bound keys (defaults in brackets, Actions.cpp):
//
//   move      MoveForward ... (w a s d / arrows, left stick)   run     Run (left shift, RT)
//   jump      Jump (space, A)                                   crouch  Crouch, toggles (c, B)
//   light     LightStrike (left mouse, X)                       heavy   HeavyStrike (f, Y)
//   aim       Aim, held (q, right mouse, LB, LT)
//
// A mouse button bound to Aim aims once held past a short click, and a shorter click is a heavy strike.
// A mouse press that lands on the interface (a touch button, the stick) strikes nothing. The two
// switches stop movement input (a level turns them off when it is won).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ih {

class ThirdPersonController;
class TouchStick;

class MeleeInput final : public Component {
 public:
  bool useHorizontalInput = true;
  bool useVerticalInput = true;
  // The view movement is relative to; the main camera when not set.
  Ref<GameObject> cameraObject;
  // Touch movement; TouchControlsLink sets it when the touch controls find this character.
  Ref<TouchStick> touchStick;
  // A click of the aiming mouse button released within this many seconds is a heavy strike; held longer
  // it aims.
  float rightClickTime = 0.22f;
  // Whether a primary press on the open view is a light strike. A touch-only layout may turn it off: a
  // finger that drags the view round presses too, and the touch Strike button is there instead.
  bool pointerStrikes = true;

  void Fields(FieldVisitor& v) override;

  // The movement wish of this frame after the switches, in input space (x right, y forward), length <= 1.
  Vec2 moveInput() const { return move_; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  Vec2 ReadMove() const;
  Vec3 ToWorld(Vec2 move, Vec3& aimForward) const;
  bool PressOnInterface() const;
  void UpdateAim(ThirdPersonController& controller, bool pressOnInterface);

  Ref<ThirdPersonController> controller_;
  Vec2 move_{0};
  float rightHeld_ = 0;          // seconds the aiming mouse button has been held, while it is
  bool rightBeganFree_ = false;  // its press did not land on the interface
  bool aimHeld_ = false;         // this component asked for the aim posture and still holds it
};

}  // namespace ih
