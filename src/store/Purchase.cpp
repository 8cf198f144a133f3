/*
 * Checks the balance, then lowers it and runs the grant inside one transaction on the settings'
 * database, and reads the balance again for the receipt.
 */
#include "store/Purchase.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/persist/SettingsStore.h"
#include "platform/persist/Transaction.h"

namespace game {

Purchase::Receipt Purchase::Make(const Balance& balance, ih::SettingsStore& settings, int price,
                                 std::string_view what, const std::function<bool()>& grant) {
  const int before = balance.Read();
  if (before < price) return {Outcome::Short, before};
  bool stored = false;
  if (&settings.database() != &balance.database()) {
    ih::Log("Store: \"" + balance.name() + "\" and the stored settings are kept apart, so " +
            std::string(what) + " cannot be paid and granted together");
  } else {
    ih::Transaction purchase(settings.database());
    // The chain stops at the first refusal, so Commit is reached only when both the payment and
    // the grant went through. The subtraction is widened because a negative price could otherwise
    // overflow an int.
    stored = balance.Write(static_cast<long long>(before) - price) && grant() && purchase.Commit();
  }
  // Read back: after a rollback the old balance stands.
  const int after = balance.Read();
  if (!stored) {
    ih::Log("Store: the purchase of " + std::string(what) + " could not be stored; nothing was paid");
    return {Outcome::Failed, after};
  }
  return {Outcome::Stored, after};
}

}  // namespace game
