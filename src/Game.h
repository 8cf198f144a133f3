// The program's wiring: every component type of the platform and the game, and the runtime's back ends.
#pragma once

#include <string>
#include <vector>

namespace ih {

class InputScript;
class Runtime;

enum class PresentationMode {
  Window,     // a real window with sound, real frame times
  Offscreen,  // GL without a display (screenshots in CI), no sound, fixed frame time
  Headless,   // no GL, no sound, fixed frame time
};

struct ProgramOptions {
  std::string dataDir;  // empty: the standard saved-data folder
  PresentationMode presentation = PresentationMode::Window;
  bool offline = false;
  bool fullscreen = false;
  int width = 1280;  // the first window size in points, or the offscreen picture and headless screen size
  int height = 720;
  bool windowSizeGiven = false;                // the size above was asked for: a stored window size waits
  std::string adsBaseUrl;                      // the ad configuration's base URL for this run
  std::vector<std::string> adNetworkSettings;  // "<Network>.<Setting>=<value>" for this run
  int shadowMapSize = 0;  // 0: the stored setting "ShadowMapSize", else the renderer's default
  // Below 0: the stored setting "ResolutionScale", else automatic (see RenderOptions::resolutionScale).
  float resolutionScale = -1;
  const InputScript* script = nullptr;  // the run's scripted input, if any
};

void RegisterAllTypes();
// Adds the back ends in frame order (input first, then physics, navigation, rendering, interface, sound)
// and the stores, and hands the input system the run's script. False when the saved-data folder cannot be
// used.
bool AddServices(Runtime& runtime, const ProgramOptions& options);

}  // namespace ih
