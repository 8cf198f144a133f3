/*
 * Loads livery catalogues from JSON, checks them and keeps one per name for the runtime.
 * LiveryCatalogue::Of finds or creates the library service, whose Get reads a name on first
 * request through Read, which ends with the Fault check. The rest of the livery code relies on
 * what Fault guarantees: a default scheme at index 0, unique ids and one role per material. A
 * catalogue that fails is replaced by an empty one, so callers have to cope with empty scheme
 * lists.
 */
#include "store/LiveryCatalogue.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/AssetFiles.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"

namespace game {

namespace {

// Ids are joined with '.' into settings keys, so a '.' inside an id would blur where one part ends
// and the next begins. An empty id is refused for the same reason.
bool IsKeyPart(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Returns an error text, or an empty string on success. On failure `out` may already be partly
// filled, so the caller must discard it.
std::string Read(const std::string& name, LiveryCatalogue& out) {
  if (!ih::IsAssetName(name)) return std::string("not an asset name (") + ih::kAssetNameRule + ")";
  const std::string relative = "data/" + name + ".json";
  const std::filesystem::path path = ih::RT().FindAsset(relative);
  if (path.empty()) return "there is no " + relative + " in the asset folders";
  std::string text, error;
  if (!ih::ReadAssetFile(path, text, error)) return path.string() + " " + error;
  // With exceptions switched off, a syntax error yields a discarded value, which the next line
  // tests.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return path.string() + " is not valid JSON";
  if (doc.is_object()) doc.erase("description");  // a note for people editing the file
  if (!ih::ReadFieldsFromJson(
          doc, [&](ih::FieldVisitor& v) { out.Fields(v); }, error))
    return path.string() + ": " + error;
  if (std::string fault = out.Fault(); !fault.empty()) return path.string() + ": " + fault;
  return {};
}

// The catalogues of the current runtime, each read once.
class LiveryLibrary {
 public:
  const LiveryCatalogue& Get(std::string_view name) {
    if (auto it = catalogues_.find(name); it != catalogues_.end()) return *it->second;
    auto catalogue = std::make_unique<LiveryCatalogue>();
    if (const std::string error = Read(std::string(name), *catalogue); !error.empty()) {
      ih::Log("Liveries '" + std::string(name) + "': " + error +
              "; no paint jobs or pilot skins are offered");
      *catalogue = LiveryCatalogue();
    }
    // A failed catalogue is stored too, as an empty one, so its error is logged once and the file
    // is not tried again. LiveryPicker keeps a pointer to the result, so entries must stay in
    // place.
    return *catalogues_.emplace(std::string(name), std::move(catalogue)).first->second;
  }

 private:
  std::map<std::string, std::unique_ptr<LiveryCatalogue>, std::less<>> catalogues_;
};

}  // namespace

// These names begin the stored settings keys, so changing one would orphan existing purchases and
// choices.
const char* KindName(LiveryKind kind) {
  return kind == LiveryKind::PaintJob ? "PaintJob" : "PilotSkin";
}

// The first entry for a role wins. The pointer refers into this scheme and lasts only as long as
// its materials stay unchanged.
const std::string* LiveryScheme::MaterialFor(std::string_view role) const {
  for (const LiveryMaterial& m : materials)
    if (m.role == role) return &m.material;
  return nullptr;
}

int LiveryCatalogue::Find(LiveryKind kind, std::string_view id) const {
  const std::vector<LiveryScheme>& schemes = Schemes(kind);
  for (size_t i = 0; i < schemes.size(); ++i)
    if (schemes[i].id == id) return static_cast<int>(i);
  return -1;
}

int LiveryCatalogue::RoleOf(std::string_view material) const {
  for (size_t r = 0; r < roles.size(); ++r)
    for (const std::string& m : roles[r].materials)
      if (m == material) return static_cast<int>(r);
  return -1;
}

std::string LiveryCatalogue::Fault() const {
  // Both sets hold views into the catalogue's own strings, which stay unchanged during the check.
  // `materials` spans all roles, so a material repeated inside a single role is rejected as well.
  std::set<std::string_view> roleNames, materials;
  for (const LiveryRole& role : roles) {
    if (!roleNames.insert(role.role).second) return "role '" + role.role + "' is listed twice";
    for (const std::string& m : role.materials)
      if (!materials.insert(m).second) return "material '" + m + "' plays two roles";
  }
  for (const std::string& mech : mechs)
    if (!IsKeyPart(mech)) return "mech '" + mech + "' is not made of letters, digits and '-'";
  for (LiveryKind kind : {LiveryKind::PaintJob, LiveryKind::PilotSkin}) {
    const std::vector<LiveryScheme>& schemes = Schemes(kind);
    const std::string what = kind == LiveryKind::PaintJob ? "paintJobs" : "pilotSkins";
    if (schemes.empty()) return what + " is empty: the first scheme is the default everyone owns";
    // Starts afresh for each kind: a paint job and a pilot skin may share an id because their
    // stored keys begin with the kind.
    std::set<std::string_view> ids;
    for (const LiveryScheme& s : schemes) {
      if (!IsKeyPart(s.id)) return what + ": id '" + s.id + "' is not made of letters, digits and '-'";
      if (!ids.insert(s.id).second) return what + ": id '" + s.id + "' is used twice";
      if (s.name.empty()) return what + ": '" + s.id + "' has no name";
      for (const LiveryMaterial& m : s.materials) {
        if (!roleNames.contains(m.role))
          return what + ": '" + s.id + "' paints role '" + m.role + "', which is not in roles";
        if (m.material.empty()) return what + ": '" + s.id + "' names no material for role '" + m.role + "'";
      }
    }
  }
  return {};
}

const LiveryCatalogue& LiveryCatalogue::Of(std::string_view name) {
  ih::Runtime& rt = ih::RT();
  LiveryLibrary* library = rt.Service<LiveryLibrary>();
  if (!library) library = &rt.AddService(std::make_unique<LiveryLibrary>());
  return library->Get(name);
}

}  // namespace game
