// Reads the player's controls and feeds them to the ThirdPersonController on the same object: movement
// relative to the camera from the keys, the gamepad's left stick and the touch stick; run, jump, the two
// strikes, crouch and aim. The two switches stop movement input (a level turns them off when it is won).
//
//   move      w a s d / arrows, left stick, touch stick     run     left shift (right trigger)
//   jump      space (A)                                      crouch  c, toggles (B)
//   light     left mouse (X)                                 heavy   f (Y), or a short right click
//   aim       q held (LB), or the right mouse button held past a short click (left trigger)
//
// A pointer press that lands on the interface (a touch button, the stick) strikes nothing.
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
  // A right click released within this many seconds is a heavy strike; held longer it aims.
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
  float rightHeld_ = 0;          // seconds the right button has been held, while it is
  bool rightBeganFree_ = false;  // the right press did not land on the interface
  bool aimHeld_ = false;         // this component asked for the aim posture and still holds it
};

}  // namespace ih
