// The hover-bike's controls: reads the player's keys, gamepad and touch controls every frame and hands
// them to the bike, which it marks as ridden while these controls are on (the level switches them with
// the vehicle). Once the level is won they ask for nothing more. The mech's actions drive it, through
// their bound keys (defaults in brackets):
//
//   throttle   MoveForward (w / up arrow, left stick up), Run (left shift, RT), GAS (held), touch stick up
//   brake      MoveBack (s / down arrow), Aim (q, right mouse, LB, LT), BRAKE (held), touch stick down;
//              reverses once stopped
//   steer      MoveLeft / MoveRight (a d / arrows, left stick), touch stick sideways; rolls it in the air
//   air pitch  MoveForward / MoveBack, touch stick, while airborne (forward tips the nose down)
//   wheelie    Jump (space, A), WHEELIE (held)
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/BikeInput.h"

namespace ih {
class HoldButton;
class TouchStick;
}  // namespace ih

namespace game {

class BikeController;

class BikeControls final : public ih::Component {
 public:
  ih::Ref<BikeController> bike;
  ih::Ref<ih::TouchStick> stick;
  ih::Ref<ih::HoldButton> gasButton, brakeButton, wheelieButton;

  // What the controls ask for now.
  BikeInput Read() const;

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace game
