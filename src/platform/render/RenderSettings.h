// The look of a scene: sky gradient (drawn by cameras that clear to the sky), ambient light and fog.
// One per scene; without one the defaults below apply.
#pragma once

#include <span>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace ih {

enum class FogMode { Linear, Exponential, ExponentialSquared };

inline std::span<const EnumName> EnumNames(FogMode) {
  static const EnumName kNames[] = {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}};
  return kNames;
}

class RenderSettings : public Component {
 public:
  ~RenderSettings() override;

  Color skyColor{0.32f, 0.52f, 0.82f, 1};  // overhead
  Color horizonColor{0.72f, 0.80f, 0.88f, 1};
  Color groundColor{0.35f, 0.33f, 0.30f, 1};  // below the horizon
  Color ambientColor{0.30f, 0.32f, 0.36f, 1};
  bool fog = false;
  Color fogColor{0.72f, 0.80f, 0.88f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;  // exponential modes
  float fogStart = 30;       // linear mode, distances from the camera
  float fogEnd = 200;

  // The settings of the running scene: the first live RenderSettings, else the defaults.
  static const RenderSettings& Current();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ih
