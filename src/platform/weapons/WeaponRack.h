// The weapons a player carries, one in hand at a time, and the player's controls for it: fire with the
// left mouse button (a press that starts on the open view), E or the touch FIRE button held; reload with
// R, the gamepad's Back button (which reads as tab) or the touch RELOAD; 1 to 4 take a weapon in hand;
// Esc (the gamepad's Start) goes back to the menu. The weapons not in hand are put away (their objects
// hidden), which cuts their reloads short.
//
// Operations by name: Select (index), Next, Reload, BackToMenu.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

class HoldButton;
class Weapon;

class WeaponRack final : public Component {
 public:
  std::vector<Ref<Weapon>> weapons;
  int current = 0;             // the weapon in hand
  Ref<HoldButton> fireButton;  // the touch FIRE
  std::string menuScene = "Menu";

  // The weapon in hand; null when the rack is empty.
  Weapon* held() const;
  void Select(int index);
  void Next();
  void Reload();
  void BackToMenu();

  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<WeaponRack>& t);
  void Start() override;
  void Update() override;

 private:
  bool pointerFires_ = false;  // the left button went down on the open view and is still held
};

}  // namespace ih
