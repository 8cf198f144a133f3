// The look-sensitivity slider: moving it sets the horizontal and vertical look sensitivity of a
// third-person camera together. The value is stored once the slider settles (a drag stores once), so
// the camera keeps it in later runs.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Slider;
class ThirdPersonCamera;
}  // namespace ih

namespace game {

class TestScript : public ih::Component {
 public:
  ih::Ref<ih::ThirdPersonCamera> state;  // whose camera state receives the sensitivity
  ih::Ref<ih::Slider> slider;

  static constexpr const char* kStoredKey = "LookSensitivity";

  static void Describe(ih::TypeBuilder<TestScript>& t);
  void Fields(ih::FieldVisitor& v) override;
  // Puts the stored sensitivity (if any) on the slider and the camera, then listens to the slider.
  void Start() override;

  void OnValueChange(float value);
  // Puts the stored sensitivity (if any) on the slider and the camera again: another screen changed it.
  void ShowStored();
};

}  // namespace game
