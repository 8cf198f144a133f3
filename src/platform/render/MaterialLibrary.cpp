/*
 * Turns material names into small integer ids, reading each material's JSON file the first time
 * its name is asked for. Find consults the name table and otherwise calls Load, which locates,
 * reads and parses the file and hands the result to Add, where textures are resolved and the id is
 * given. A name that cannot be loaded is logged and drawn with the default material, so callers
 * get a usable id either way.
 */
#include "platform/render/MaterialLibrary.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/AssetFiles.h"
#include "platform/core/Log.h"

namespace ih {
namespace {

using Json = nlohmann::json;

// Entries of `out` past the end of a shorter list keep what the caller put there, which is how a
// three-number colour gets its alpha of 1. A failure midway leaves earlier entries written, so
// callers pass a scratch array.
bool ReadNumbers(const Json& value, const char* key, size_t minCount, size_t maxCount, float* out,
                 std::string& error) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
    error = std::string("\"") + key + "\" must be a list of " + std::to_string(minCount) +
            (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) + " numbers";
    return false;
  }
  for (size_t i = 0; i < value.size(); ++i) {
    const double number = value[i].is_number() ? value[i].get<double>() : 0.0;
    // Checked as a double before narrowing: 1e300 is finite here but has no float value.
    if (!value[i].is_number() || !std::isfinite(number) || std::fabs(number) > FLT_MAX) {
      error = std::string("\"") + key + "\" must hold numbers only, each within the range of a float";
      return false;
    }
    out[i] = static_cast<float>(number);
  }
  return true;
}

}  // namespace

MaterialLibrary::MaterialLibrary(TextureLibrary& textures, AssetFinder finder)
    : textures_(textures), finder_(std::move(finder)) {
  // Added before anything else so that it takes the first slot, the one failed lookups fall back
  // on. Its name is then in the table, so Find("Default") does not look for a file.
  Material fallback;
  fallback.name = "Default";
  Add(std::move(fallback));
}

bool MaterialLibrary::Parse(std::string_view text, Material& out, std::string& error) {
  // The false turns exceptions off; bad text comes back as a discarded value instead.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!json.is_object()) {
    error = "expected an object with \"color\", \"emission\", \"texture\", \"tiling\" and the like";
    return false;
  }
  // Keys left out keep the values already in `out`. On an error the keys read before it stay
  // applied, so a caller should drop the material, as Load does.
  for (const auto& [key, value] : json.items()) {
    if (key == "color") {
      float c[4] = {out.color.r, out.color.g, out.color.b, 1};
      if (!ReadNumbers(value, "color", 3, 4, c, error)) return false;
      out.color = {c[0], c[1], c[2], c[3]};
    } else if (key == "emission") {
      float e[3] = {0, 0, 0};
      if (!ReadNumbers(value, "emission", 3, 3, e, error)) return false;
      out.emission = {e[0], e[1], e[2], 1};
    } else if (key == "tiling" || key == "detailTiling") {
      float t[2] = {1, 1};
      if (!ReadNumbers(value, key.c_str(), 2, 2, t, error)) return false;
      (key == "tiling" ? out.tiling : out.detailTiling) = {t[0], t[1]};
    } else if (key == "texture" || key == "detailTexture") {
      if (!value.is_string()) {
        error = "\"" + key + "\" must be a texture name";
        return false;
      }
      (key == "texture" ? out.texture : out.detailTexture) = value.get<std::string>();
    } else if (key == "detailStrength" || key == "detailDistance" || key == "specular" || key == "glow") {
      const double most = key == "specular" ? 4 : key == "detailDistance" ? 10000 : 1;
      if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= most)) {
        error = "\"" + key + "\" must be a number from 0 to " + std::to_string(static_cast<int>(most));
        return false;
      }
      const float number = value.get<float>();
      if (key == "detailStrength") out.detailStrength = number;
      if (key == "detailDistance") out.detailDistance = number;
      if (key == "specular") out.specular = number;
      if (key == "glow") out.glow = number;
    } else {
      error = "unknown key \"" + key +
              "\" (known: color, emission, texture, tiling, detailTexture, detailTiling, detailStrength, "
              "detailDistance, specular, glow)";
      return false;
    }
  }
  return true;
}

int MaterialLibrary::Find(std::string_view name) {
  if (name.empty()) return kDefault;
  if (auto it = byName_.find(std::string(name)); it != byName_.end()) return it->second;
  const int id = Load(name);
  // Failures are remembered as well, so a missing file is searched for and logged once. After a
  // successful load Add has already entered the name, and emplace changes nothing.
  byName_.emplace(std::string(name), id);
  return id;
}

int MaterialLibrary::Load(std::string_view name) {
  if (!IsAssetName(name)) {
    Log("Material '" + std::string(name) + "' is not a material name (" + kAssetNameRule +
        "); drawing it grey");
    return kDefault;
  }
  const std::filesystem::path relative = std::filesystem::path("materials") / (std::string(name) + ".json");
  // With no finder set, each name counts as not found.
  const std::filesystem::path file = finder_ ? finder_(relative) : std::filesystem::path();
  if (file.empty()) {
    Log("Material '" + std::string(name) + "' not found (no assets/" + relative.string() +
        "); drawing it grey");
    return kDefault;
  }
  std::string text, error;
  if (!ReadAssetFile(file, text, error)) {
    Log("Material file " + file.string() + " " + error + "; drawing it grey");
    return kDefault;
  }
  Material material;
  material.name = std::string(name);
  if (!Parse(text, material, error)) {
    Log("Material file " + file.string() + ": " + error + "; drawing it grey");
    return kDefault;
  }
  return Add(std::move(material));
}

int MaterialLibrary::Add(Material material) {
  material.textureId = textures_.Find(material.texture);
  // An empty detail name must become -1, meaning no detail, while an empty base name still goes to
  // the texture library for an id.
  material.detailTextureId = material.detailTexture.empty() ? -1 : textures_.Find(material.detailTexture);
  auto it = byName_.find(material.name);
  // A known material is replaced in place, so ids already given out show the new one. A name that
  // maps to the default only because its load failed gets a slot of its own instead, or adding it
  // would overwrite the fallback that other names share.
  if (it != byName_.end() && (it->second != kDefault || material.name == "Default")) {
    *materials_[static_cast<size_t>(it->second)] = std::move(material);
    return it->second;
  }
  // Copied first, because the move on the next line takes the name away with the material.
  const std::string name = material.name;
  materials_.push_back(std::make_unique<Material>(std::move(material)));
  const int id = static_cast<int>(materials_.size() - 1);
  byName_[name] = id;
  return id;
}

}  // namespace ih
