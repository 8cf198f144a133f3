// What each mech owns and wears of the liveries, in the stored settings:
//   "<Kind>.<mech>"          text: the id of the scheme in use (absent: the default)
//   "<Kind>.<mech>.<scheme>" int: 1 once the scheme is bought for that mech
// where <Kind> is "PaintJob" or "PilotSkin" and <mech> and <scheme> are catalogue ids. The default scheme of
// each kind (the catalogue's first) is every mech's from the start and is never stored as bought.
#pragma once

#include <string>
#include <string_view>

#include "store/LiveryCatalogue.h"

namespace ih {
class SettingsStore;
}

namespace game {

class LiveryChoices {
 public:
  LiveryChoices(const LiveryCatalogue& catalogue, ih::SettingsStore& settings)
      : catalogue_(catalogue), settings_(settings) {}

  static std::string InUseKey(LiveryKind kind, std::string_view mech);
  static std::string OwnedKey(LiveryKind kind, std::string_view mech, std::string_view scheme);

  bool Owns(LiveryKind kind, std::string_view mech, int scheme) const;
  // True when the mech owns no scheme of the kind but the default.
  bool OwnsOnlyDefault(LiveryKind kind, std::string_view mech) const;
  // The scheme in use: the stored one while the catalogue has it and the mech owns it, else the default.
  // With `report`, a stored choice that is not used is logged.
  int InUse(LiveryKind kind, std::string_view mech, bool report = false) const;

  // The writes of a purchase: the scheme bought, and in use. False when a write was refused.
  bool Grant(LiveryKind kind, std::string_view mech, int scheme);
  // Marks the scheme bought without putting it on.
  bool GrantOwned(LiveryKind kind, std::string_view mech, int scheme);
  // Puts on a scheme the mech owns; false when it does not own it or the write was refused.
  bool Use(LiveryKind kind, std::string_view mech, int scheme);

 private:
  const LiveryScheme* Scheme(LiveryKind kind, int scheme) const;

  const LiveryCatalogue& catalogue_;
  ih::SettingsStore& settings_;
};

}  // namespace game
