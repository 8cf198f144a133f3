/*
 * Turns the "IDs" elements of a parsed document into plain entries, driven by two tables: one
 * gives each plan attribute its ad kind and scene slot, the other lists the identifier attributes.
 * ReadAdConfiguration calls ReadEntry for each element, and ReadEntry cuts the plan values with
 * SplitAtCommas. A gap is reported through `missing` instead of an error, and that same field ends
 * the outer loop.
 */
#include "ads/AdConfigurationXml.h"

#include <pugixml.hpp>
#include <string_view>

namespace game {
namespace {

using Kind = AdConfigurationEntry::Kind;

// "A,,B" gives "A", "" and "B", and an empty text gives one empty item, so the result has at least
// one item.
std::vector<std::string> SplitAtCommas(std::string_view text) {
  std::vector<std::string> items;
  for (;;) {
    const size_t comma = text.find(',');
    items.emplace_back(text.substr(0, comma));
    // Must come before the cut: npos + 1 wraps to 0, so remove_prefix would remove nothing and the
    // loop would not end.
    if (comma == std::string_view::npos) return items;
    text.remove_prefix(comma + 1);
  }
}

struct PlanAttribute {
  const char* name;
  Kind kind;
  int slot;
};
// Row order is reading order, so it decides which plans survive a gap: without "onReward" an entry
// keeps four plans and no identifiers.
constexpr PlanAttribute kPlanAttributes[] = {
    {"MainMenu", Kind::Interstitial, 0},  {"OnSuccess", Kind::Interstitial, 1},
    {"OnFailure", Kind::Interstitial, 2}, {"LoadingScene1", Kind::Interstitial, 4},
    {"onReward", Kind::Rewarded, 3},      {"onNative", Kind::Native, 3}};

// In the order of the identifier list (entries 0 to 12).
constexpr const char* kIdentifierAttributes[] = {"AdmobInterstitialAdUnitID",
                                                 "AdmobRewardedVideoAdUnitID",
                                                 "AdmobBannerAdUnitID",
                                                 "AdmobNativeAdUnitID",
                                                 "ApplovinID",
                                                 "UnityadsAppID",
                                                 "StartappApplicationId",
                                                 "FacebookInterstitialUnitId",
                                                 "FacebookRewardedUnitId",
                                                 "FacebookNativeId",
                                                 "FacebookBannerId",
                                                 "ChartboostAppID",
                                                 "ChartboostAppSignature"};
static_assert(std::size(kPlanAttributes) == AdConfigurationEntry::kPlans);
static_assert(std::size(kIdentifierAttributes) == AdConfigurationEntry::kIdentifiers);

AdConfigurationEntry ReadEntry(const pugi::xml_node& ids) {
  AdConfigurationEntry entry;
  for (const PlanAttribute& plan : kPlanAttributes) {
    const pugi::xml_attribute attribute = ids.attribute(plan.name);
    // Tests presence, not content: an attribute with an empty value passes.
    if (!attribute) {
      entry.missing = plan.name;
      return entry;
    }
    entry.plans.push_back({plan.kind, plan.slot, SplitAtCommas(attribute.value())});
  }
  for (const char* name : kIdentifierAttributes) {
    const pugi::xml_attribute attribute = ids.attribute(name);
    if (!attribute) {
      entry.missing = name;
      return entry;
    }
    entry.identifiers.emplace_back(attribute.value());
  }
  return entry;
}

}  // namespace

std::vector<AdConfigurationEntry> ReadAdConfiguration(const pugi::xml_document& document) {
  std::vector<AdConfigurationEntry> entries;
  for (const pugi::xml_node& ids : document.document_element().children("IDs")) {
    entries.push_back(ReadEntry(ids));
    if (!entries.back().missing.empty()) break;
  }
  return entries;
}

}  // namespace game
