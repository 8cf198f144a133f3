/*
 * Keeps the stats assets of a runtime, each loaded from JSON on the first request for its name.
 * PlayerIAPRef::get goes through Current and Get on each access, so references naming the same
 * asset share one object. A failed load is logged and gives an empty asset, so callers must expect
 * missing characters.
 */
#include "store/PlayerIAPLibrary.h"

#include <fstream>
#include <nlohmann/json.hpp>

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
  // Empty results are stored as well, so a failure is logged once per name. The returned object
  // can be modified, and later callers see the changes.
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
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty input, which is also discarded and reported as
  // invalid JSON.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_object()) doc.erase("description");  // a note for people editing the file
  std::string error;
  if (doc.is_discarded()) {
    error = "not valid JSON";
  } else if (!ih::ReadFieldsFromJson(
                 doc, [&](ih::FieldVisitor& v) { asset->Fields(v); }, error)) {
    asset->mPlayer.clear();  // nothing half-read is used
  } else {
    return asset;
  }
  ih::Log("Stats asset '" + name + "' (" + path.string() + "): " + error + "; the stats start empty");
  return asset;
}

PlayerIAP& PlayerIAPRef::get() const {
  return PlayerIAPLibrary::Current().Get(asset);
}

}  // namespace game
