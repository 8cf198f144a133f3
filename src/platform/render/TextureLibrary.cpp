/*
 * Maps texture names to small integer ids. Find looks among the known names, then among the names
 * that already failed, and only then calls Load, which tries the generator before the disk; both
 * successful routes end in Add. An id is an index into textures_ and versions_, which grow
 * together and never shrink, so an id stays valid for the library's lifetime.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/core/AssetFiles.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/TextureGenerator.h"

namespace ih {

TextureLibrary::TextureLibrary(AssetFinder finder) : finder_(std::move(finder)) {
  TextureData white;
  TextureGenerator::Generate("white", white);
  // White has to be the first texture added, because the first id is 0 and kWhite relies on that.
  Add(std::move(white));
}

int TextureLibrary::Find(std::string_view name) {
  if (name.empty()) return kWhite;
  const std::string key(name);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  if (missing_.contains(key)) return kWhite;
  const int id = Load(name);
  // White itself is already in byName_, so kWhite coming back from Load means failure.
  if (id == kWhite) missing_.insert(key);
  return id;
}

int TextureLibrary::Load(std::string_view name) {
  TextureData texture;
  if (TextureGenerator::Generate(name, texture)) return Add(std::move(texture));
  if (!IsAssetName(name)) {
    Log("Texture '" + std::string(name) + "' is not a texture name (" + kAssetNameRule + "); using white");
    return kWhite;
  }
  const std::filesystem::path relative = std::filesystem::path("textures") / (std::string(name) + ".png");
  const std::filesystem::path file = finder_ ? finder_(relative) : std::filesystem::path();
  if (file.empty()) {
    Log("Texture '" + std::string(name) + "' not found (no built-in texture and no assets/" +
        relative.string() + "); using white");
    return kWhite;
  }
  std::string error;
  if (!LoadPng(file, texture, error)) {
    Log("Texture '" + std::string(name) + "' in " + file.string() + " cannot be read: " + error +
        "; using white");
    return kWhite;
  }
  // Add files the texture under its own name field, so the requested name must be set first.
  texture.name = std::string(name);
  return Add(std::move(texture));
}

int TextureLibrary::Add(TextureData texture) {
  if (auto it = byName_.find(texture.name); it != byName_.end()) {
    const size_t id = static_cast<size_t>(it->second);
    *textures_[id] = std::move(texture);
    // The id stays the same on replacement, so the version is what tells a holder of the old
    // pixels that they changed.
    ++versions_[id];
    return it->second;
  }
  // Copied before the move below takes the string away.
  const std::string name = texture.name;
  textures_.push_back(std::make_unique<TextureData>(std::move(texture)));
  versions_.push_back(1);
  const int id = static_cast<int>(textures_.size() - 1);
  missing_.erase(name);
  byName_[name] = id;
  return id;
}

}  // namespace ih
