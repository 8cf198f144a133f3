// The "cash" a fresh installation starts with: the stored int "StartingCash" (1000 when absent), paid
// once. "StartingCashGranted" marks the grant, so a player who spends down to 0 is not paid again, and an
// installation that already holds cash keeps its balance untouched.
#pragma once

namespace ih {
class CurrencyStore;
class SettingsStore;
}  // namespace ih

namespace game {

inline constexpr const char* kStartingCashKey = "StartingCash";
inline constexpr const char* kStartingCashGrantedKey = "StartingCashGranted";
inline constexpr int kDefaultStartingCash = 1000;

void GrantStartingCash(ih::SettingsStore& settings, ih::CurrencyStore& currency);

}  // namespace game
