// A surface: base colour (alpha below 1 draws blended), an optional texture with tiling, an optional
// detail texture tiled finer over it (grain that holds up close, where the base texture would blur,
// fading out farther away), the
// strength of the sun's highlight, and an emission colour added after lighting. Brightly emissive
// surfaces glow: a soft halo spreads around them on screen. A faint emission (below 0.3 in every channel)
// only lifts a surface out of its shadows; above that the halo grows to full strength at 1, unless `glow`
// (0..1) says how strong it is. Materials are shared assets, named after their file in assets/materials/.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace ih {

struct Material {
  std::string name;
  Color color{0.8f, 0.8f, 0.8f, 1};
  Color emission{0, 0, 0, 1};  // alpha unused
  std::string texture;         // texture name; empty draws the colour alone
  Vec2 tiling{1, 1};
  std::string detailTexture;  // empty: none
  Vec2 detailTiling{8, 8};    // repeats over the mesh's texture coordinates
  float detailStrength = 1;   // 0 leaves the base as it is; 1 scales it by twice the detail texture
  float detailDistance = 40;  // how far from the camera the detail has faded out
  float specular = 0.2f;
  std::optional<float> glow;  // 0..1; unset: from the emission
  int textureId = 0;          // resolved by the material library
  int detailTextureId = -1;   // -1: no detail texture

  bool transparent() const { return color.a < 0.999f; }
  float GlowAmount() const {
    constexpr float kFaint = 0.3f;
    const float brightest = std::max({emission.r, emission.g, emission.b});
    return std::clamp(glow.value_or((brightest - kFaint) / (1 - kFaint)), 0.0f, 1.0f);
  }
};

// A material or texture named in a scene file ("material": "MechBody"): fields of these types hold the
// asset's name and are resolved by the render back end when used.
struct MaterialRef {
  std::string asset;
  static constexpr const char* kAssetName = "material";
  explicit operator bool() const { return !asset.empty(); }
  bool operator==(const MaterialRef&) const = default;
};

struct TextureRef {
  std::string asset;
  static constexpr const char* kAssetName = "texture";
  explicit operator bool() const { return !asset.empty(); }
  bool operator==(const TextureRef&) const = default;
};

}  // namespace ih
