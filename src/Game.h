// The program's wiring: every component type of the platform and the game, and the runtime's back ends.
#pragma once

#include <string>

namespace ih {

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
  int shadowMapSize = 0;  // 0: the stored setting "ShadowMapSize", else the renderer's default
};

void RegisterAllTypes();
// Adds the back ends in frame order (input first, then physics, navigation, rendering, interface, sound)
// and the stores. False when the saved-data folder cannot be used.
bool AddServices(Runtime& runtime, const ProgramOptions& options);

}  // namespace ih
