// Shared materials by name, loaded on first use from assets/materials/NAME.json:
//   {"color": [r, g, b, a], "emission": [r, g, b], "texture": "checker", "tiling": [u, v],
//    "detailTexture": "grain", "detailTiling": [u, v], "detailStrength": 0.6, "detailDistance": 40,
//    "specular": 0.2, "glow": 0.5}
// (every key optional). Code may add materials of its own. A material that is missing or broken is
// logged once, naming the file and what is wrong, and draws as the default grey.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/AssetFinder.h"
#include "platform/render/Material.h"
#include "platform/render/TextureLibrary.h"

namespace ih {

class MaterialLibrary {
 public:
  static constexpr int kDefault = 0;

  MaterialLibrary(TextureLibrary& textures, AssetFinder finder = {});

  // Id of the material of that name, loading it on first use; empty names give the default material.
  int Find(std::string_view name);
  // Adds or replaces a material under its name; a replaced material keeps its id.
  int Add(Material material);

  const Material& Get(int id) const { return *materials_[static_cast<size_t>(id)]; }
  size_t size() const { return materials_.size(); }

  // Reads a material from JSON text; false with a message naming the problem when it is not one.
  static bool Parse(std::string_view json, Material& out, std::string& error);

 private:
  int Load(std::string_view name);

  TextureLibrary& textures_;
  AssetFinder finder_;
  std::vector<std::unique_ptr<Material>> materials_;
  std::unordered_map<std::string, int> byName_;  // names that failed map to kDefault
};

}  // namespace ih
