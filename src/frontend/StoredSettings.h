// The stored keys the front end reads and writes, and short ways to reach the runtime's settings store.
// Without a settings store (a tool or test that added none) reads give the default and writes are
// logged and dropped, so a missing back end never stops a menu.
#pragma once

#include <string>
#include <string_view>

namespace game {

namespace keys {
inline constexpr const char* CurrentLevel = "CurrentLevel";  // level number (from 1) to play
inline constexpr const char* Complete = "Complete";          // level number being played
inline constexpr const char* Policy = "Policy";              // 1 shows the privacy notice, 2 agreed
inline constexpr int PolicyDefault = 1;
inline constexpr const char* MasterVolume = "MasterVolume";        // float 0..1
inline constexpr const char* MusicVolume = "MusicVolume";          // float 0..1
inline constexpr const char* EffectsVolume = "EffectsVolume";      // float 0..1
inline constexpr const char* LookSensitivity = "LookSensitivity";  // float, the camera's turn per mouse unit
inline constexpr const char* InvertLook = "InvertLook";            // 1: looking up turns the view down
inline constexpr const char* Fullscreen = "Fullscreen";            // 1: a window run starts fullscreen
inline constexpr const char* WindowSize = "WindowSize";            // text "<width>x<height>", in points
inline constexpr const char* ShadowMapSize = "ShadowMapSize";      // texels along the shadow map's side
inline constexpr const char* ShowPerfOverlay = "ShowPerfOverlay";  // 1: the performance overlay shows
// "Binding.<action>" (text): an action's keys when they are not its defaults (StoredBindings.h).
inline constexpr const char* BindingPrefix = "Binding.";
// Web addresses (texts; see GameLinks.h): stored empty, a control is hidden.
inline constexpr const char* RatingPageUrl = "RatingPageUrl";        // where players rate the game
inline constexpr const char* DeveloperPageUrl = "DeveloperPageUrl";  // the developer's other games
inline constexpr const char* GamePageUrl = "GamePageUrl";            // the game's page, shared as a link
inline constexpr const char* PrivacyPageUrl = "PrivacyPageUrl";      // the privacy policy
}  // namespace keys

int StoredInt(std::string_view key, int defaultValue = 0);
float StoredFloat(std::string_view key, float defaultValue);
std::string StoredText(std::string_view key, std::string_view defaultValue);

void StoreInt(std::string_view key, int value);
void StoreFloat(std::string_view key, float value);
void StoreText(std::string_view key, std::string_view value);

}  // namespace game
