// A light source. Directional lights shine along their object's forward direction from infinitely far;
// spot lights shine along forward in a cone of `spotAngle` degrees, fading out to `range`; point lights
// shine all around to `range`. The renderer lights with the first directional light (which casts shadows
// over the area the main camera looks at) and a few local ones.
#pragma once

#include <span>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/render/RenderWorld.h"

namespace ih {

enum class LightType { Directional, Spot, Point };

inline std::span<const EnumName> EnumNames(LightType) {
  static const EnumName kNames[] = {{"Directional", 0}, {"Spot", 1}, {"Point", 2}};
  return kNames;
}

class Light : public Component {
 public:
  ~Light() override;

  LightType lightType = LightType::Directional;  // "type" names the component in scene files
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;  // full angle of the cone
  bool shadows = true;   // directional lights only: objects cast shadows in the sun's light

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint32_t worldIndex_ = LiveList<Light>::kNone;
};

}  // namespace ih
