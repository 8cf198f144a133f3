#include "level/VehicleSwitch.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/MissingRef.h"
#include "platform/core/Runtime.h"
#include "platform/kit/MiniMap.h"
#include "platform/ui/Button.h"

namespace game {

using namespace ih;

namespace {

// The object with `tag`, its name written to the log; null (logged) when there is none.
GameObject* FindTagged(const Component& owner, const char* tag) {
  GameObject* found = RT().FindWithTag(tag);
  if (found)
    LogDebug(found->name());
  else
    Log(owner.type().name + ": no active object tagged \"" + tag + "\"; skipped");
  return found;
}

void PlaceAt(GameObject& obj, const GameObject& marker) {
  obj.transform().SetPosition(marker.transform().position());
  obj.transform().SetRotation(marker.transform().rotation());
}

}  // namespace

void VehicleSwitch::Swap(Direction direction, GameObject* character) const {
  const bool riding = direction == Direction::IntoVehicle;
  // Looked up before anything changes: the mech is found only while it is still shown.
  GameObject* place = FindTagged(owner_, riding ? kMechTag : kVehicleMarkerTag);
  GameObject* arriving = character;
  if (riding) {
    if (character) character->SetActive(false);
    SetActive(parts_.bike, true, owner_, "Bike");
    arriving = parts_.bike.get();
  } else if (character) {
    character->SetActive(true);
  }
  if (place && arriving) PlaceAt(*arriving, *place);

  SetActive(parts_.bikerMan, riding, owner_, "bikerMan");
  SetActive(parts_.fightCamera, !riding, owner_, "FightCamera");
  SetActive(parts_.bikeCamera, riding, owner_, "BikeCamera");
  SetButtonShown(parts_.forSitButton, !riding, "forSitButton");
  SetButtonShown(parts_.forExitButton, riding, "forExitButton");
  SetActive(parts_.mainControls, !riding, owner_, "MainControls");
  SetActive(parts_.bikeControls, riding, owner_, "BikeControls");

  // The mini-map follows the bike's marker while riding, the mech on foot. The bike stays where it is left.
  if (!riding) {
    if (character) SetMiniMapTarget(character);
  } else if (GameObject* marker = RT().FindWithTag(kVehicleMarkerTag)) {
    SetMiniMapTarget(marker);
  } else {
    Log(owner_.type().name + ": no active object tagged \"" + kVehicleMarkerTag +
        "\"; the mini-map keeps its target");
  }
}

void VehicleSwitch::SetButtonShown(const Ref<Button>& button, bool shown, const char* field) const {
  if (Button* b = Need(button, owner_, field)) b->gameObject().SetActive(shown);
}

void VehicleSwitch::SetMiniMapTarget(GameObject* target) const {
  if (MiniMap* map = RT().FindObjectOfType<MiniMap>())
    map->SetTarget(target);
  else
    Log(owner_.type().name + ": the level has no mini-map; its target is not set");
}

}  // namespace game
