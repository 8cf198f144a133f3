// Sits on the root of the touch controls and joins them to the active character tagged "Player": the
// buttons' bindings call its operations, which it forwards to that character's ThirdPersonController,
// and it hands its TouchStick to the character's MeleeInput. The character is looked up again whenever
// the one found is gone or inactive (a level shows its chosen character only after the mission text).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

class ThirdPersonController;

class TouchControlsLink final : public Component {
 public:
  // Seconds between looks for a character while the controls have none.
  static constexpr float kLookupInterval = 0.25f;

  static void Describe(TypeBuilder<TouchControlsLink>& t);

  void LightStrike();
  void HeavyStrike();
  void Jump();
  void ToggleCrouch();
  void ToggleStrafe();

  // The character the controls drive now; null when no active "Player" has a controller.
  ThirdPersonController* player();

  void Update() override;

 private:
  Ref<ThirdPersonController> player_;
  float lookupWait_ = 0;
};

}  // namespace ih
