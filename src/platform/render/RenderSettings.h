// The look of a scene: the sky (gradient, the sun's disc, a drifting cloud layer; drawn by cameras that
// clear to the sky), ambient light from above and below, fog, tone mapping and the glow of emissive
// surfaces. One per scene; without one the defaults below apply.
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
  // Ambient light on surfaces facing up, and on those facing down (light thrown back by the ground);
  // between the two it blends by the surface's slope. A ground colour left out of the scene (alpha 0) is
  // a darker shade of the light from above.
  Color ambientColor{0.30f, 0.32f, 0.36f, 1};
  Color ambientGroundColor{0, 0, 0, 0};
  bool fog = false;
  Color fogColor{0.72f, 0.80f, 0.88f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;  // exponential modes
  float fogStart = 30;       // linear mode, distances from the camera
  float fogEnd = 200;
  float horizonFog = 0.6f;  // with fog on, how far the fog colour veils the sky's horizon (0..1)

  // The sun's disc in the sky, in the colour of the scene's directional light; 0 draws none.
  float sunSize = 2.5f;  // degrees across
  // Clouds: the share of the sky they cover (0 clear, 1 overcast), their colour, the size of their
  // pattern (higher: smaller clouds) and their drift across the sky per second of game time.
  float cloudCover = 0.45f;
  Color cloudColor{0.95f, 0.96f, 0.98f, 1};
  float cloudScale = 0.35f;
  Vec2 cloudSpeed{0.004f, 0.002f};

  // Light is scaled by `exposure`; with tone mapping on, highlights above the knee roll off smoothly
  // towards white instead of clipping.
  float exposure = 1;
  bool toneMapping = true;
  // How strongly emissive surfaces glow (0: no glow).
  float glowStrength = 1;

  // The settings of the running scene: the first live RenderSettings, else the defaults.
  static const RenderSettings& Current();

  // Ambient light from below as drawn: the set colour, or the shade of the light from above.
  Color AmbientFromBelow() const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ih
