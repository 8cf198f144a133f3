// Named currency balances (whole numbers), kept across runs in the same file as the stored settings.
// Every write is committed when it is made, unless a Transaction (Transaction.h) groups it with others.
// Main loop only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/persist/Database.h"

namespace ih {

class CurrencyStore {
 public:
  explicit CurrencyStore(std::shared_ptr<Database> database);

  // 0 for a currency that has never been set.
  int GetBalance(std::string_view currencyName);
  // False (with a message) when nothing was stored; the earlier balance then stays.
  bool SetBalance(std::string_view currencyName, int value);
  // The stored balance as text when it is something GetBalance cannot read (text, a fraction, a number
  // beyond 32 bits); nothing when there is none or it is a whole number.
  std::optional<std::string> UnreadableBalance(std::string_view currencyName);

  // The database the balances live in, shared with the settings store: for a Transaction over both.
  Database& database() { return *database_; }

 private:
  std::shared_ptr<Database> database_;
};

}  // namespace ih
