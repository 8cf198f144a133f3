// A surface: base colour (alpha below 1 draws blended), an optional texture with tiling, and an emission
// colour added after lighting. Materials are shared assets, named after their file in assets/materials/.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace ih {

struct Material {
  std::string name;
  Color color{0.8f, 0.8f, 0.8f, 1};
  Color emission{0, 0, 0, 1};  // alpha unused
  std::string texture;         // texture name; empty draws the colour alone
  Vec2 tiling{1, 1};
  int textureId = 0;  // resolved by the material library

  bool transparent() const { return color.a < 0.999f; }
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
