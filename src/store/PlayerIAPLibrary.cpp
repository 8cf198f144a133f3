/*
 * Turns a stats asset's name into one shared PlayerIAP per runtime. PlayerIAPRef::get asks the
 * current library, which reads and parses the file on the first request for a name and hands out
 * the same mutable object afterwards. A failed load gives an empty asset that is kept like a good
 * one, so its log line appears once per name.
 */
#include "store/PlayerIAPLibrary.h"

#include <nlohmann/json.hpp>

#include "platform/core/AssetFiles.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"

namespace game {

PlayerIAPLibrary& PlayerIAPLibrary::Current() {
  ih::Runtime& rt = ih::RT();
  if (PlayerIAPLibrary* library = rt.Service<PlayerIAPLibrary>()) return *library;
  return rt.AddService(std::make_unique<PlayerIAPLibrary>());
}

PlayerIAP& PlayerIAPLibrary::Get(std::string_view name) {
  if (auto it = assets_.find(name); it != assets_.end()) return *it->second;
  // The map holds pointers, so references handed out earlier stay valid as more assets are added.
  auto [it, added] = assets_.emplace(std::string(name), Load(std::string(name)));
  return *it->second;
}

std::unique_ptr<PlayerIAP> PlayerIAPLibrary::Load(const std::string& name) {
  auto asset = std::make_unique<PlayerIAP>();
  if (name.empty()) {
    ih::Log("Stats asset: no asset named; the stats start empty");
    return asset;
  }
  const std::string relative = "data/" + name + ".json";
  const std::filesystem::path path = ih::RT().FindAsset(relative);
  if (path.empty()) {
    ih::Log("Stats asset '" + name + "': there is no " + relative +
            " in the asset folders; the stats start empty");
    return asset;
  }
  std::string text, error;
  if (ih::ReadAssetFile(path, text, error)) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // erase is skipped.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object()) doc.erase("description");  // a note for people editing the file
    if (doc.is_discarded())
      error = "not valid JSON";
    else if (!ih::ReadFieldsFromJson(
                 doc, [&](ih::FieldVisitor& v) { asset->Fields(v); }, error))
      asset->mPlayer.clear();  // nothing half-read is used
    else
      return asset;
  }
  ih::Log("Stats asset '" + name + "' (" + path.string() + "): " + error + "; the stats start empty");
  return asset;
}

PlayerIAP& PlayerIAPRef::get() const {
  return PlayerIAPLibrary::Current().Get(asset);
}

}  // namespace game
