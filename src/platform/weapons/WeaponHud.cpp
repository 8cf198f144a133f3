/*
 * Shows the held weapon's name, rounds, status, reload and heat, and draws a crosshair that opens
 * with its spread. Update compares the weapon with what was last shown and rewrites labels and
 * button colours only on a change, while the bars are set every frame. OnOverlay keeps no state
 * and works the crosshair out afresh on each call. Start must come first, since it saves the
 * button colours that LightButtons puts back.
 */
#include "platform/weapons/WeaponHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Text.h"
#include "platform/weapons/Weapon.h"
#include "platform/weapons/WeaponRack.h"

namespace ih {

namespace {

// The values index kStatusText, so both must keep the same order.
enum Status { kReady, kReloading, kOverheated, kEmpty };

constexpr const char* kStatusText[] = {"", "RELOADING", "OVERHEATED", "EMPTY"};

// The order decides which text wins: an empty weapon that is reloading reads as reloading. With 0
// rounds but a reload still possible it counts as ready, not empty.
Status StatusOf(const Weapon& weapon) {
  if (weapon.reloading()) return kReloading;
  if (weapon.overheated()) return kOverheated;
  if (!weapon.magazine.unlimited() && weapon.rounds() == 0 && !weapon.magazine.CanReload()) return kEmpty;
  return kReady;
}

void SetShown(const Ref<GameObject>& part, bool shown) {
  if (GameObject* obj = part.get(); obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

}  // namespace

void WeaponHud::Fields(FieldVisitor& v) {
  v("rack", rack);
  v("nameLabel", nameLabel);
  v("ammoLabel", ammoLabel);
  v("statusLabel", statusLabel);
  v("reloadBar", reloadBar);
  v("reloadMeter", reloadMeter);
  v("heatBar", heatBar);
  v("heatMeter", heatMeter);
  v("weaponButtons", weaponButtons);
  v("selectedColor", selectedColor);
  v("view", view);
  v("crosshairColor", crosshairColor);
  v("crosshairBusyColor", crosshairBusyColor);
}

void WeaponHud::Start() {
  buttonColors_.clear();
  // An unset button still gets an entry, so colours and buttons share their indexes.
  for (const Ref<Button>& button : weaponButtons)
    buttonColors_.push_back(button ? button->normalColor : Color{});
}

void WeaponHud::Update() {
  const WeaponRack* weapons = rack.get();
  const Weapon* weapon = weapons ? weapons->held() : nullptr;
  // With no weapon held, the labels and bars keep what they showed last.
  if (!weapon) return;
  if (weapon != shownWeapon_) {
    shownWeapon_ = weapon;
    // No count or status is -1, so the new weapon's ammo and status are written even when they
    // equal the old one's.
    shownRounds_ = shownCarried_ = shownStatus_ = -1;
    ShowName(*weapon);
    LightButtons();
  }
  ShowAmmo(*weapon);
  ShowStatus(*weapon);
  SetShown(reloadMeter, weapon->reloading());
  if (Image* bar = reloadBar.get()) bar->SetFillAmount(weapon->reloadProgress());
  SetShown(heatMeter, weapon->delivery == Delivery::Beam);
  if (Image* bar = heatBar.get()) bar->SetFillAmount(weapon->heat());
}

void WeaponHud::ShowName(const Weapon& weapon) {
  if (Text* label = nameLabel.get()) label->text = weapon.displayName;
}

void WeaponHud::ShowAmmo(const Weapon& weapon) {
  Text* label = ammoLabel.get();
  if (!label || (weapon.rounds() == shownRounds_ && weapon.carried() == shownCarried_)) return;
  shownRounds_ = weapon.rounds();
  shownCarried_ = weapon.carried();
  // Short enough to stay in the label's own buffer: no allocation as the rounds count down.
  char text[24];
  if (weapon.magazine.unlimited())
    std::snprintf(text, sizeof text, "UNLIMITED");  // a beam: no rounds to count
  else if (weapon.magazine.endlessCarry())
    std::snprintf(text, sizeof text, "%d", weapon.rounds());
  else
    std::snprintf(text, sizeof text, "%d / %d", weapon.rounds(), weapon.carried());
  label->text.assign(text);
}

void WeaponHud::ShowStatus(const Weapon& weapon) {
  const int status = StatusOf(weapon);
  if (status == shownStatus_) return;
  shownStatus_ = status;
  if (Text* label = statusLabel.get()) label->text.assign(kStatusText[status]);
}

void WeaponHud::LightButtons() {
  // Without a rack the index is -1, which matches no button, so all of them get their own colours
  // back.
  const int lit = rack ? rack->current : -1;
  if (lit == litButton_) return;
  litButton_ = lit;
  for (size_t i = 0; i < weaponButtons.size() && i < buttonColors_.size(); ++i)
    if (Button* button = weaponButtons[i].get())
      button->normalColor = static_cast<int>(i) == lit ? selectedColor : buttonColors_[i];
}

void WeaponHud::OnOverlay() {
  const WeaponRack* weapons = rack.get();
  const Weapon* weapon = weapons ? weapons->held() : nullptr;
  if (!weapon) return;
  const Camera* camera = view ? view.get() : Camera::main();
  const Vec2 screen = Overlay::screenSize();
  const float fov = camera ? camera->fieldOfView : 60;
  // The spread cone's edge on the screen: its half-angle against the view's half-height.
  const float pixelsPerUnit = screen.y * 0.5f / std::tan(glm::radians(std::clamp(fov, 1.0f, 170.0f)) * 0.5f);
  // Sizes are set for a screen 720 high: at 1080 the scale is 1.5 and an arm is 18 long. Thickness
  // does not go below 2, so the lines stay visible on small screens.
  const float scale = screen.y / 720;
  // On a 720 high screen with a 60 degree view, pixelsPerUnit is 360 / tan(30) = 624. A spread of
  // 2 degrees adds about 22, for a gap of 28.
  const float gap = 6 * scale + pixelsPerUnit * std::tan(glm::radians(weapon->spreadAngle()));
  const float length = 12 * scale, thickness = std::max(2.0f, 2.5f * scale);
  const bool busy = weapon->reloading() || weapon->overheated() || StatusOf(*weapon) == kEmpty;
  const Color color = busy ? crosshairBusyColor : crosshairColor;
  const Vec2 c = screen * 0.5f;
  const float half = thickness * 0.5f;
  // Left, right, upper and lower arm, then the centre dot. Boxes are given by corner and size, so
  // the left and upper arms start at gap + length from the centre and end at the gap.
  Overlay::Box({c.x - gap - length, c.y - half, length, thickness}, color, half);
  Overlay::Box({c.x + gap, c.y - half, length, thickness}, color, half);
  Overlay::Box({c.x - half, c.y - gap - length, thickness, length}, color, half);
  Overlay::Box({c.x - half, c.y + gap, thickness, length}, color, half);
  Overlay::Box({c.x - half, c.y - half, thickness, thickness}, color, half);
}

}  // namespace ih
