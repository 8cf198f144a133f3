#include "level/HUD.h"

#include "level/MyGameManager.h"
#include "platform/core/Runtime.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/ui/Image.h"

namespace game {

using namespace ih;

namespace {
constexpr float kFollowRate = 10;  // share of the remaining distance per second

void Follow(Image* bar, float target, float factor) {
  if (bar) bar->SetFillAmount(Lerp(bar->fillAmount(), target, factor));
}
}  // namespace

void HUD::Fields(FieldVisitor& v) {
  v("healthBar", healthBar);
  v("staminaBar", staminaBar);
}

void HUD::Update() {
  // Looked up every frame: the character may change, and it stays the one shown while it rides the vehicle.
  const MyGameManager* manager = MyGameManager::instance.get();
  const GameObject* character = manager ? manager->ActivePlayer() : nullptr;
  const ThirdPersonController* body = character ? character->GetComponent<ThirdPersonController>() : nullptr;
  if (!body) return;
  const float factor = Time().deltaTime * kFollowRate;
  Follow(healthBar.get(), body->currentHealth / static_cast<float>(body->maxHealth), factor);
  Follow(staminaBar.get(), body->currentStamina / body->maxStamina, factor);
}

}  // namespace game
