// The swap between the mech and the hover-bike, either way: the one that leaves hands its place to the one
// that comes (the bike takes the mech's, the mech the bike marker's), cameras, the RIDE and EXIT buttons
// and the control sets follow, and the mini-map follows whichever is played. The fade around the swap is
// the game manager's. It works on the game manager's references and reports through it what is missing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ih {
class Button;
}

namespace game {

class VehicleSwitch {
 public:
  static constexpr const char* kMechTag = "Player";
  static constexpr const char* kVehicleMarkerTag = "Respawn";  // on the bike; where the mech gets off

  enum class Direction { IntoVehicle, OutOfVehicle };

  struct Parts {
    const ih::Ref<ih::GameObject>& bike;
    const ih::Ref<ih::GameObject>& bikerMan;
    const ih::Ref<ih::GameObject>& fightCamera;
    const ih::Ref<ih::GameObject>& bikeCamera;
    const ih::Ref<ih::GameObject>& mainControls;
    const ih::Ref<ih::GameObject>& bikeControls;
    const ih::Ref<ih::Button>& forSitButton;
    const ih::Ref<ih::Button>& forExitButton;
  };

  VehicleSwitch(const ih::Component& owner, Parts parts) : owner_(owner), parts_(parts) {}

  // `character` is the chosen mech (may be null: then only the vehicle side changes).
  void Swap(Direction direction, ih::GameObject* character) const;

 private:
  void SetButtonShown(const ih::Ref<ih::Button>& button, bool shown, const char* field) const;
  void SetMiniMapTarget(ih::GameObject* target) const;

  const ih::Component& owner_;
  Parts parts_;
};

}  // namespace game
