/*
 * Ties one slider to both look axes of a camera and to a stored setting. Starting up shows the
 * stored value first and only then adds two listeners: one passes changes on to the camera, the
 * other writes the committed value to the settings.
 */
#include "tools/TestScript.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/persist/SettingsStore.h"
#include "platform/ui/Slider.h"

namespace game {

using namespace ih;

void TestScript::Describe(TypeBuilder<TestScript>& t) {
  t.Op<&TestScript::ShowStored>("ShowStored");
}

void TestScript::Fields(FieldVisitor& v) {
  v("state", state);
  v("slider", slider);
}

void TestScript::Start() {
  if (!slider) {
    Log("TestScript on '" + gameObject().name() + "' has no slider; the look sensitivity stays as it is");
    return;
  }
  ShowStored();
  // The listener can outlive this component, so it holds a reference it can test rather than a
  // bare pointer.
  const Ref<TestScript> self(this);
  slider->onValueChanged.AddListener([self](float value) {
    if (self) self->OnValueChange(value);
  });
  slider->onValueCommitted.AddListener([](float value) {
    if (SettingsStore* settings = RT().Service<SettingsStore>()) settings->SetFloat(kStoredKey, value);
  });
}

void TestScript::ShowStored() {
  SettingsStore* settings = RT().Service<SettingsStore>();
  if (!slider || !settings || !settings->HasKey(kStoredKey)) return;
  // Set without notifying, so the change listener does not run; the camera is therefore set
  // directly below.
  slider->SetValueWithoutNotify(settings->GetFloat(kStoredKey, slider->value));
  if (ThirdPersonCamera* camera = state.get()) {
    camera->state.xMouseSensitivity = slider->value;
    camera->state.yMouseSensitivity = slider->value;
  }
}

void TestScript::OnValueChange(float value) {
  if (ThirdPersonCamera* camera = state.get()) {
    camera->state.xMouseSensitivity = value;
    camera->state.yMouseSensitivity = value;
  }
}

}  // namespace game
