/*
 * Forwards button operations to whichever character player() finds, caching it so that a press
 * normally costs no search. Update runs the same lookup on a timer while nothing usable is cached,
 * because finding a character is also what hands the stick to its MeleeInput.
 */
#include "platform/kit/TouchControlsLink.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/kit/MeleeInput.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/kit/TouchStick.h"

namespace ih {

void TouchControlsLink::Describe(TypeBuilder<TouchControlsLink>& t) {
  t.Op<&TouchControlsLink::LightStrike>("LightStrike");
  t.Op<&TouchControlsLink::HeavyStrike>("HeavyStrike");
  t.Op<&TouchControlsLink::Jump>("Jump");
  t.Op<&TouchControlsLink::ToggleCrouch>("ToggleCrouch");
  t.Op<&TouchControlsLink::ToggleStrafe>("ToggleStrafe");
}

ThirdPersonController* TouchControlsLink::player() {
  ThirdPersonController* current = player_.get();
  if (current && current->gameObject().activeInHierarchy()) return current;
  // Cleared before the search, so a failed look leaves no inactive character cached.
  player_ = nullptr;
  GameObject* found = RT().FindWithTag("Player");
  ThirdPersonController* controller = found ? found->GetComponent<ThirdPersonController>() : nullptr;
  if (!controller) return nullptr;
  player_ = controller;
  // Runs only when a character is newly found; one without MeleeInput still answers the buttons.
  if (MeleeInput* input = found->GetComponent<MeleeInput>())
    input->touchStick = gameObject().GetComponentInChildren<TouchStick>(true);
  return controller;
}

// Keeps the stick joined to whichever character is active. While none is, it looks now and then rather
// than every frame; a button press looks at once.
void TouchControlsLink::Update() {
  const ThirdPersonController* current = player_.get();
  if (current && current->gameObject().activeInHierarchy()) return;
  // Unscaled time keeps the looks coming while game time is stopped; from 0.25 at 0.1 s a frame,
  // the third frame looks again.
  lookupWait_ -= Time().unscaledDeltaTime;
  if (lookupWait_ > 0) return;
  lookupWait_ = kLookupInterval;
  player();
}

void TouchControlsLink::LightStrike() {
  if (ThirdPersonController* p = player()) p->LightStrike();
}
void TouchControlsLink::HeavyStrike() {
  if (ThirdPersonController* p = player()) p->HeavyStrike();
}
void TouchControlsLink::Jump() {
  if (ThirdPersonController* p = player()) p->Jump();
}
void TouchControlsLink::ToggleCrouch() {
  if (ThirdPersonController* p = player()) p->ToggleCrouch();
}
void TouchControlsLink::ToggleStrafe() {
  if (ThirdPersonController* p = player()) p->ToggleStrafe();
}

}  // namespace ih
