/*
 * Enters six player-side component types, covering control, camera and touch input, in the global
 * type registry under their class names. The strings are the keys of the registrations, so
 * renaming a class here leaves its registered name as it was.
 */
#include "platform/kit/KitPlayerTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/kit/MeleeInput.h"
#include "platform/kit/MouseLookCapture.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/kit/TouchControlsLink.h"
#include "platform/kit/TouchStick.h"

namespace ih {

void RegisterKitPlayerTypes() {
  TypeRegistry& types = TypeRegistry::Global();
  types.Register<ThirdPersonController>("ThirdPersonController");
  types.Register<MeleeInput>("MeleeInput");
  types.Register<ThirdPersonCamera>("ThirdPersonCamera");
  types.Register<TouchStick>("TouchStick");
  types.Register<TouchControlsLink>("TouchControlsLink");
  types.Register<MouseLookCapture>("MouseLookCapture");
}

}  // namespace ih
