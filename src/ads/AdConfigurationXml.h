// What an ad configuration document says, read without applying any of it (no runtime, no sequencer),
// so the reading can be checked alone. Every child "IDs" of the root carries, in attributes, six plans as
// comma-separated network names (split at every comma, blanks and empty items kept) and thirteen network
// identifiers. The attributes are read in a fixed order and reading stops at the first one missing: what
// came before it still counts, nothing after it does (neither in that element nor in later ones).
#pragma once

#include <string>
#include <vector>

namespace pugi {
class xml_document;
}  // namespace pugi

namespace game {

struct AdConfigurationEntry {
  enum class Kind { Interstitial, Rewarded, Native };
  struct Plan {
    Kind kind;
    int slot;  // the scene slot it is for
    std::vector<std::string> networks;
  };

  // The plans read, in order: the interstitials of slots 0, 1, 2 and 4, then the rewarded and the native
  // plan (both slot 3). All six when `missing` is not among them.
  std::vector<Plan> plans;
  // The identifiers read, in the order of the sequencer's identifier list (entries 0 to 12).
  std::vector<std::string> identifiers;
  // The first attribute that is not there; empty when the element is complete.
  std::string missing;

  static constexpr size_t kPlans = 6;
  static constexpr size_t kIdentifiers = 13;
};

// The "IDs" elements of `document`, in order, up to and including the first incomplete one.
std::vector<AdConfigurationEntry> ReadAdConfiguration(const pugi::xml_document& document);

}  // namespace game
