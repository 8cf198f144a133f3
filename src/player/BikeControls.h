// The hover-bike's controls: reads the player's keys, gamepad and touch controls every frame and hands
// them to the bike, which it marks as ridden while these controls are on (the level switches them with
// the vehicle). Once the level is won they ask for nothing more. Keys and buttons:
//
//   throttle   w / up arrow, gamepad right trigger, GAS (held), touch stick up
//   brake      s / down arrow, gamepad left trigger, BRAKE (held), touch stick down; reverses once stopped
//   steer      a d / left right arrows, left stick, touch stick sideways; rolls the bike in the air
//   air pitch  w s / up down arrows, left stick, touch stick, while airborne (w tips the nose down)
//   wheelie    space, gamepad A, WHEELIE (held)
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
