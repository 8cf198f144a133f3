/*
 * Builds the ad service from the run's options and hands it to the runtime along with the
 * configuration's base address. A refused network setting ends the setup before anything is added,
 * while a missing or unusable inventory is only logged and both services are still added.
 */
#include "ads/AdsServices.h"

#include <memory>

#include "ads/AdsConfiguration.h"
#include "platform/adnet/AdService.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

bool AddAdServices(ih::Runtime& rt, ih::SettingsStore* settings, const AdsRunOptions& options) {
  ih::AdServiceOptions serviceOptions;
  serviceOptions.waitForCallbacks = options.repeatable;
  auto service = std::make_unique<ih::AdService>(settings, serviceOptions);
  for (const std::string& assignment : options.networkSettings) {
    std::string error;
    // The first refused assignment returns while the service is still held locally, so the runtime
    // stays unchanged.
    if (!service->settings().Override(assignment, error)) {
      ih::Log("--ad-network " + assignment + ": " + error);
      return false;
    }
  }
  const std::filesystem::path inventory = rt.FindAsset("ads/inventory.json");
  std::string error;
  if (inventory.empty())
    ih::Log("Ads: the house-ad inventory ads/inventory.json is missing; no ad can fill");
  else if (!service->inventory().Load(inventory, error))
    ih::Log("Ads: the house-ad inventory is not usable (" + error + "); no ad can fill");
  rt.AddService(std::move(service));
  rt.AddService(std::make_unique<AdsConfiguration>(options.baseUrl));
  return true;
}

}  // namespace game
