/*
 * Maps livery ownership and the choice in use to settings keys, checked against a catalogue.
 * Schemes are passed as indexes but stored by id, so reordering the later schemes does not change
 * what a mech owns or wears. Each query and write goes through Scheme() for the range check, and
 * nothing is cached here.
 */
#include "store/LiveryChoices.h"

#include "platform/core/Log.h"
#include "platform/persist/SettingsStore.h"

namespace game {

std::string LiveryChoices::InUseKey(LiveryKind kind, std::string_view mech) {
  return std::string(KindName(kind)) + "." + std::string(mech);
}

// For a paint job "red" on mech "m1" the key is "PaintJob.m1.red", which extends the in-use key
// "PaintJob.m1".
std::string LiveryChoices::OwnedKey(LiveryKind kind, std::string_view mech, std::string_view scheme) {
  return InUseKey(kind, mech) + "." + std::string(scheme);
}

const LiveryScheme* LiveryChoices::Scheme(LiveryKind kind, int scheme) const {
  const std::vector<LiveryScheme>& schemes = catalogue_.Schemes(kind);
  return scheme >= 0 && scheme < static_cast<int>(schemes.size()) ? &schemes[static_cast<size_t>(scheme)]
                                                                  : nullptr;
}

// Index 0 is owned without reading the settings, provided the catalogue has a scheme there.
bool LiveryChoices::Owns(LiveryKind kind, std::string_view mech, int scheme) const {
  const LiveryScheme* s = Scheme(kind, scheme);
  if (!s) return false;
  return scheme == 0 || settings_.GetInt(OwnedKey(kind, mech, s->id)) == 1;
}

bool LiveryChoices::OwnsOnlyDefault(LiveryKind kind, std::string_view mech) const {
  const int count = static_cast<int>(catalogue_.Schemes(kind).size());
  for (int i = 1; i < count; ++i)
    if (Owns(kind, mech, i)) return false;
  return true;
}

int LiveryChoices::InUse(LiveryKind kind, std::string_view mech, bool report) const {
  const std::string stored = settings_.GetString(InUseKey(kind, mech));
  if (stored.empty()) return 0;
  const int scheme = catalogue_.Find(kind, stored);
  if (scheme >= 0 && Owns(kind, mech, scheme)) return scheme;
  // An empty catalogue has no scheme 0 to name in the message, so nothing is logged then.
  if (report && Scheme(kind, 0)) {
    ih::Log("Liveries: " + std::string(mech) + " has " +
            (scheme < 0 ? "no scheme '" + stored + "'" : "not bought '" + stored + "'") + " (" +
            InUseKey(kind, mech) + "); it wears " + Scheme(kind, 0)->name);
  }
  return 0;
}

bool LiveryChoices::Grant(LiveryKind kind, std::string_view mech, int scheme) {
  // Ownership has to be written first, because Use refuses a scheme the mech does not own.
  return GrantOwned(kind, mech, scheme) && Use(kind, mech, scheme);
}

bool LiveryChoices::GrantOwned(LiveryKind kind, std::string_view mech, int scheme) {
  const LiveryScheme* s = Scheme(kind, scheme);
  if (!s) return false;
  return scheme == 0 || settings_.SetInt(OwnedKey(kind, mech, s->id), 1);
}

bool LiveryChoices::Use(LiveryKind kind, std::string_view mech, int scheme) {
  if (!Owns(kind, mech, scheme)) return false;
  // Owns has already rejected indexes out of range, so Scheme() is not null here.
  return settings_.SetString(InUseKey(kind, mech), Scheme(kind, scheme)->id);
}

}  // namespace game
