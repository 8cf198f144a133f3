// Registers the player side of the melee kit: ThirdPersonController, MeleeInput, ThirdPersonCamera,
// TouchStick and TouchControlsLink.
#pragma once

namespace ih {

void RegisterKitPlayerTypes();

}  // namespace ih
