#include "platform/render/RenderSettings.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderWorld.h"

namespace ih {

// Disabling leaves the render world; this covers a component removed while its runtime goes away.
RenderSettings::~RenderSettings() {
  if (Runtime::Exists()) RenderWorld::Current().settings.Leave(this);
}

const RenderSettings& RenderSettings::Current() {
  // Never destroyed: it must outlive every other static that might still ask for it at exit.
  static const RenderSettings* const kDefaults = new RenderSettings();
  const auto& live = RenderWorld::Current().settings.items();
  return live.empty() ? *kDefaults : *live.front();
}

Color RenderSettings::AmbientFromBelow() const {
  if (ambientGroundColor.a > 0) return ambientGroundColor;
  constexpr float kShade = 0.6f;
  return {ambientColor.r * kShade, ambientColor.g * kShade, ambientColor.b * kShade, 1};
}

void RenderSettings::Fields(FieldVisitor& v) {
  v("skyColor", skyColor);
  v("horizonColor", horizonColor);
  v("groundColor", groundColor);
  v("ambientColor", ambientColor);
  v("ambientGroundColor", ambientGroundColor);
  v("fog", fog);
  v("fogColor", fogColor);
  v("fogMode", fogMode);
  v("fogDensity", fogDensity);
  v("fogStart", fogStart);
  v("fogEnd", fogEnd);
  v("horizonFog", horizonFog);
  v("sunSize", sunSize);
  v("cloudCover", cloudCover);
  v("cloudColor", cloudColor);
  v("cloudScale", cloudScale);
  v("cloudSpeed", cloudSpeed);
  v("exposure", exposure);
  v("toneMapping", toneMapping);
  v("glowStrength", glowStrength);
}

void RenderSettings::OnEnable() {
  RenderWorld::Current().settings.Join(this);
}
void RenderSettings::OnDisable() {
  RenderWorld::Current().settings.Leave(this);
}

}  // namespace ih
