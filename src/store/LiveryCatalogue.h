// The paint jobs and pilot skins the hangar sells, read once per run from assets/data/NAME.json. A scheme
// puts its own materials in place of the models' materials of some roles (a mech's plates, frame, accents
// and glow; a pilot's jacket, suit, helmet and visor); `roles` says which of the models' own materials
// plays which role. The first scheme of each kind is the default, which every mech owns. `mechs` names
// the store's mechs in store order, the order "PlayerIndex" counts in.
//
// A catalogue that cannot be read, or that breaks a rule below, is reported once and stands in empty:
// then nothing is sold and nothing is painted.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"

namespace game {

enum class LiveryKind { PaintJob, PilotSkin };

inline std::span<const ih::EnumName> EnumNames(LiveryKind) {
  static const ih::EnumName kNames[] = {{"PaintJob", 0}, {"PilotSkin", 1}};
  return kNames;
}

// "PaintJob" or "PilotSkin".
const char* KindName(LiveryKind kind);

struct LiveryMaterial {
  std::string role;
  std::string material;

  void Fields(ih::FieldVisitor& v) {
    v("role", role);
    v("material", material);
  }
};

struct LiveryScheme {
  std::string id;    // part of stored keys: letters, digits and '-' only
  std::string name;  // shown in the hangar
  std::vector<LiveryMaterial> materials;

  void Fields(ih::FieldVisitor& v) {
    v("id", id);
    v("name", name);
    v("materials", materials);
  }
  // The material this scheme puts in place of those of `role`; null when it leaves them as they are.
  const std::string* MaterialFor(std::string_view role) const;
};

struct LiveryRole {
  std::string role;
  std::vector<std::string> materials;  // the models' own materials that play it

  void Fields(ih::FieldVisitor& v) {
    v("role", role);
    v("materials", materials);
  }
};

struct LiveryCatalogue {
  static constexpr const char* kDefaultName = "Liveries";

  std::vector<std::string> mechs;
  std::vector<LiveryRole> roles;
  std::vector<LiveryScheme> paintJobs;
  std::vector<LiveryScheme> pilotSkins;

  void Fields(ih::FieldVisitor& v) {
    v("mechs", mechs);
    v("roles", roles);
    v("paintJobs", paintJobs);
    v("pilotSkins", pilotSkins);
  }

  const std::vector<LiveryScheme>& Schemes(LiveryKind kind) const {
    return kind == LiveryKind::PaintJob ? paintJobs : pilotSkins;
  }
  // Index of the scheme with that id, or -1.
  int Find(LiveryKind kind, std::string_view id) const;
  // The role that a model's material plays, or -1 (index into `roles`).
  int RoleOf(std::string_view material) const;
  // What breaks the catalogue's rules (an empty text when nothing does): every kind has a default, ids
  // are unique key parts, names are given, every role a scheme paints is a role, and no material plays
  // two roles.
  std::string Fault() const;

  // The catalogue of that name for this run (assets/data/NAME.json), loaded on first use.
  static const LiveryCatalogue& Of(std::string_view name);
};

}  // namespace game
