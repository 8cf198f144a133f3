// Textures by name: the built-in ones made in code, PNG files in assets/textures/ (NAME.png), and
// textures that code adds at run time. A name that cannot be found or read is logged once and shows
// as plain white.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/AssetFinder.h"
#include "platform/render/Texture.h"

namespace ih {

class TextureLibrary {
 public:
  static constexpr int kWhite = 0;

  explicit TextureLibrary(AssetFinder finder = {});

  // Id of the texture of that name, loading or generating it on first use; kWhite when it is missing.
  int Find(std::string_view name);
  // Adds or replaces a texture under its name; a replaced texture keeps its id and is uploaded again.
  int Add(TextureData texture);

  const TextureData& Get(int id) const { return *textures_[static_cast<size_t>(id)]; }
  size_t size() const { return textures_.size(); }
  uint32_t version(int id) const { return versions_[static_cast<size_t>(id)]; }

 private:
  int Load(std::string_view name);

  AssetFinder finder_;
  std::vector<std::unique_ptr<TextureData>> textures_;
  std::vector<uint32_t> versions_;
  std::unordered_map<std::string, int> byName_;
  std::unordered_set<std::string> missing_;  // logged once, then shown as white
};

}  // namespace ih
