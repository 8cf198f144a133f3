/*
 * Reads the chosen balance once in Start and writes it to the label; later changes do not show
 * until Start runs again on a new instance.
 */
#include "store/BalanceLabel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"

namespace game {

void BalanceLabel::Fields(ih::FieldVisitor& v) {
  v("balance", balance);
  v("label", label);
}

void BalanceLabel::Start() {
  ih::Text* text = label ? label.get() : gameObject().GetComponent<ih::Text>();
  if (!text) return;
  // Stays 0 when the store's service is absent, so the label then shows 0.
  int amount = 0;
  if (balance == "cash") {
    if (ih::CurrencyStore* currency = ih::RT().Service<ih::CurrencyStore>())
      amount = currency->GetBalance("cash");
  } else if (balance == "TotalScore") {
    if (ih::SettingsStore* settings = ih::RT().Service<ih::SettingsStore>())
      amount = settings->GetInt("TotalScore");
  } else {
    ih::Log("BalanceLabel on '" + gameObject().name() + "': unknown balance '" + balance +
            "' (TotalScore or cash)");
    // An unknown name leaves the label's text untouched.
    return;
  }
  text->text = std::to_string(amount);
}

}  // namespace game
