/*
 * Select is the one place that changes the weapon in hand: keys, Next and Start go through it, so
 * `current` and the objects shown stay in step. Update handles weapon changes before it passes on
 * the trigger, so a weapon taken in hand this frame also gets this frame's trigger.
 */
#include "platform/weapons/WeaponRack.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/UISystem.h"
#include "platform/weapons/Weapon.h"

namespace ih {

namespace {
constexpr const char* kSelectKeys[] = {"1", "2", "3", "4"};
}  // namespace

void WeaponRack::Fields(FieldVisitor& v) {
  v("weapons", weapons);
  v("current", current);
  v("fireButton", fireButton);
  v("menuScene", menuScene);
}

void WeaponRack::Describe(TypeBuilder<WeaponRack>& t) {
  t.Op<&WeaponRack::Select>("Select").Op<&WeaponRack::Next>("Next").Op<&WeaponRack::Reload>("Reload");
  t.Op<&WeaponRack::BackToMenu>("BackToMenu");
}

Weapon* WeaponRack::held() const {
  if (current < 0 || static_cast<size_t>(current) >= weapons.size()) return nullptr;
  return weapons[static_cast<size_t>(current)].get();
}

void WeaponRack::Select(int index) {
  // An index outside the rack changes nothing: with three weapons, key 4 asks for index 3 and the
  // weapon in hand stays.
  if (index < 0 || static_cast<size_t>(index) >= weapons.size()) return;
  current = index;
  for (size_t i = 0; i < weapons.size(); ++i)
    if (Weapon* weapon = weapons[i].get()) weapon->gameObject().SetActive(i == static_cast<size_t>(index));
}

void WeaponRack::Next() {
  // Wraps round: with three weapons, 2 gives (2 + 1) % 3 = 0. The check for an empty rack also
  // prevents a remainder by zero.
  if (!weapons.empty()) Select((current + 1) % static_cast<int>(weapons.size()));
}

void WeaponRack::Reload() {
  if (Weapon* weapon = held()) weapon->Reload();
}

void WeaponRack::BackToMenu() {
  if (!menuScene.empty()) RT().LoadScene(menuScene);
}

void WeaponRack::Start() {
  Select(current);
}

void WeaponRack::Update() {
  for (int i = 0; i < 4; ++i)
    if (Input::GetKeyDown(kSelectKeys[i])) Select(i);
  if (Input::GetKeyDown("r") || Input::GetKeyDown("tab")) Reload();
  if (Input::GetKeyDown("escape")) BackToMenu();

  // Decided once, at the press, and kept until release: dragging off a button does not begin
  // firing, and dragging onto one does not end it.
  if (Input::GetMouseButtonDown(0)) {
    const UISystem* ui = RT().Service<UISystem>();
    pointerFires_ = !(ui && ui->pointerOverUI());
  }
  if (!Input::GetMouseButton(0)) pointerFires_ = false;
  const HoldButton* touch = fireButton.get();
  const bool firing = pointerFires_ || Input::GetKey("e") || (touch && touch->Held());
  if (Weapon* weapon = held()) weapon->SetTrigger(firing);
}

}  // namespace ih
