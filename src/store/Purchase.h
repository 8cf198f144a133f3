// Pays for something and grants it as one step: the lowered balance and the stored keys of what was bought
// are kept together or not at all, so a crash or a refused write between them neither takes money for
// nothing nor gives anything away. The balance is read afresh, never taken from a screen's copy.
#pragma once

#include <functional>
#include <string_view>

#include "store/Balance.h"

namespace ih {
class SettingsStore;
}

namespace game {

class Purchase {
 public:
  enum class Outcome {
    Stored,  // paid and granted
    Short,   // the balance is below the price: nothing was written
    Failed,  // a write or the commit failed: nothing was kept (logged)
  };
  struct Receipt {
    Outcome outcome;
    int balance;  // as stored afterwards
  };

  // Pays `price` from `balance` and runs `grant`, which makes the stored-settings writes of what was
  // bought and returns false when one of them was refused. `what` names the item in the log.
  static Receipt Make(const Balance& balance, ih::SettingsStore& settings, int price, std::string_view what,
                      const std::function<bool()>& grant);
};

}  // namespace game
