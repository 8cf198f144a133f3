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
inline constexpr const char* MasterVolume = "MasterVolume";    // float 0..1
inline constexpr const char* MusicVolume = "MusicVolume";      // float 0..1
inline constexpr const char* EffectsVolume = "EffectsVolume";  // float 0..1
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

}  // namespace game
