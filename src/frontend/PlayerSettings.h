// The player's settings beside the volumes (StoredVolumes.h) and the keys (StoredBindings.h), as stored
// and as applied: the look (sensitivity, inverted), the display (fullscreen, window size, shadow quality)
// and the performance overlay. Stored values that cannot be used read as their defaults.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace ih {
struct RenderOptions;
class ThirdPersonCamera;
}  // namespace ih

namespace game {

// The look sensitivity's range and its value until one is stored (the level's slider has the same).
inline constexpr float kMinLookSensitivity = 1;
inline constexpr float kMaxLookSensitivity = 20;
inline constexpr float kDefaultLookSensitivity = 5;

float StoredLookSensitivity();
// The third-person cameras of the scene, which the sensitivity turns.
std::vector<ih::Ref<ih::ThirdPersonCamera>> SceneCameras();
void ApplyLookSensitivity(std::span<const ih::Ref<ih::ThirdPersonCamera>> cameras, float sensitivity);
bool StoredInvertLook();
void ApplyInvertLook(bool invert);

struct WindowSize {
  int width = 1280;
  int height = 720;
  bool operator==(const WindowSize&) const = default;
};
// The sizes the settings screen offers, smallest first.
std::span<const WindowSize> WindowSizes();
std::string WindowSizeText(WindowSize size);  // "1600x900"
// "WIDTHxHEIGHT" within 320x240 to 16384x16384, as the --window option takes it.
std::optional<WindowSize> ParseWindowSize(std::string_view text);
WindowSize StoredWindowSize();
bool StoredFullscreen();

struct ShadowQuality {
  int size;  // texels along the shadow map's side
  const char* name;
};
// The qualities the settings screen offers, lowest first.
std::span<const ShadowQuality> ShadowQualities();
// The stored size (the renderer checks it), or the renderer's default.
int StoredShadowMapSize();

bool StoredPerfOverlay();
void ApplyPerfOverlay(bool shown);

// A window run starts in the stored window size (unless the command line named one) and fullscreen when
// either asks for it.
void UseStoredDisplay(ih::RenderOptions& render, bool windowSizeGiven);
// Applies what is stored to the running back ends: volumes, keys, inverted look, performance overlay.
// The program calls it at start-up.
void ApplyStoredSettings();

}  // namespace game
