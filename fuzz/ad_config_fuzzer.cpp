// Any response body given to the ad configuration's reading, as the reader reads a fetched one: parsing
// never crashes or runs into undefined behaviour, and what is read keeps its shape: every "IDs" element
// but the last read is complete (six plans, thirteen identifiers), the last one read is complete or names
// the attribute it lacks, and every plan holds at least one network name.
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string_view>

#include "ads/AdConfigurationXml.h"
#include "platform/app/Xml.h"

using game::AdConfigurationEntry;

namespace {

bool WellShaped(const AdConfigurationEntry& entry, bool last) {
  for (const AdConfigurationEntry::Plan& plan : entry.plans)
    if (plan.networks.empty()) return false;
  if (entry.missing.empty())
    return entry.plans.size() == AdConfigurationEntry::kPlans &&
           entry.identifiers.size() == AdConfigurationEntry::kIdentifiers;
  const bool identifiersBegun = !entry.identifiers.empty();
  return last && entry.plans.size() <= AdConfigurationEntry::kPlans &&
         entry.identifiers.size() < AdConfigurationEntry::kIdentifiers &&
         (!identifiersBegun || entry.plans.size() == AdConfigurationEntry::kPlans);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (!ih::ParseXml(body, document, nullptr)) return 0;
  const std::vector<AdConfigurationEntry> entries = game::ReadAdConfiguration(document);
  for (size_t i = 0; i < entries.size(); ++i)
    if (!WellShaped(entries[i], i + 1 == entries.size())) std::abort();
  return 0;
}
