// What the player sees of the weapon in hand: its name, the rounds in the magazine and those carried, a
// reload bar that fills as the reload runs, a heat bar for a weapon that heats, a status line (RELOADING,
// OVERHEATED, EMPTY), the weapon buttons with the one in hand lit, and a crosshair in the middle of the
// view whose arms open with the spread. Labels change only when what they show does.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace ih {

class Button;
class Camera;
class Image;
class Text;
class Weapon;
class WeaponRack;

class WeaponHud final : public Component {
 public:
  Ref<WeaponRack> rack;
  Ref<Text> nameLabel;
  Ref<Text> ammoLabel;
  Ref<Text> statusLabel;
  Ref<Image> reloadBar;                    // its fill shows the reload's progress
  Ref<GameObject> reloadMeter;             // shown while a reload runs
  Ref<Image> heatBar;                      // its fill shows the heat
  Ref<GameObject> heatMeter;               // shown for a weapon that heats (a beam)
  std::vector<Ref<Button>> weaponButtons;  // in the rack's order
  Color selectedColor{0.95f, 0.64f, 0.14f, 0.95f};
  Ref<Camera> view;  // the crosshair's spread is drawn for its field of view; unset: the main camera
  Color crosshairColor{1, 1, 1, 0.9f};
  Color crosshairBusyColor{1, 0.35f, 0.25f, 0.9f};  // while the weapon cannot fire

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnOverlay() override;

 private:
  void ShowName(const Weapon& weapon);
  void ShowAmmo(const Weapon& weapon);
  void ShowStatus(const Weapon& weapon);
  void LightButtons();

  const Weapon* shownWeapon_ = nullptr;
  int shownRounds_ = -1;
  int shownCarried_ = -1;
  int shownStatus_ = -1;
  int litButton_ = -1;
  std::vector<Color> buttonColors_;  // each button's own normal colour
};

}  // namespace ih
