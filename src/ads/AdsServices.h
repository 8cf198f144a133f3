// Sets up advertising in a runtime: the desktop ad service with the house-ad inventory
// (assets/ads/inventory.json) and the run's network settings, and where the ad configuration is read.
#pragma once

#include <string>
#include <vector>

namespace ih {
class Runtime;
class SettingsStore;
}  // namespace ih

namespace game {

struct AdsRunOptions {
  std::string baseUrl;                       // the configuration's base URL for this run ("" for none)
  std::vector<std::string> networkSettings;  // "<Network>.<Setting>=<value>" for this run
  bool repeatable = false;                   // frames wait for due ad callbacks (fixed frame time runs)
};

// Adds the services after the interface system; false, with a message, when a network setting is wrong.
bool AddAdServices(ih::Runtime& runtime, ih::SettingsStore* settings, const AdsRunOptions& options);

}  // namespace game
