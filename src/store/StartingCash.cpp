#include "store/StartingCash.h"

#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"

namespace game {

void GrantStartingCash(ih::SettingsStore& settings, ih::CurrencyStore& currency) {
  if (settings.GetInt(kStartingCashGrantedKey) != 0) return;
  // A balance already there means cash has been held before this grant existed.
  if (currency.GetBalance("cash") == 0 &&
      !currency.SetBalance("cash", settings.GetInt(kStartingCashKey, kDefaultStartingCash)))
    return;  // try again on the next visit rather than mark a grant that was not made
  settings.SetInt(kStartingCashGrantedKey, 1);
}

}  // namespace game
