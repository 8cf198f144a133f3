// One of the game's two balances, wherever it is kept: the hangar's "cash" in the currency store, or the
// score "TotalScore" that levels pay and the Score Shop spends, in the stored settings. Both live in the
// database of the stored settings, so a purchase can pay from either and grant in one transaction.
#pragma once

#include <string>

namespace ih {
class CurrencyStore;
class Database;
class SettingsStore;
}  // namespace ih

namespace game {

class Balance {
 public:
  static Balance Cash(ih::CurrencyStore& currency);
  static Balance Score(ih::SettingsStore& settings);

  // The stored amount (0 when none is stored).
  int Read() const;
  // Stores `amount`, kept within the range of a stored int; false (logged by the store) when refused.
  bool Write(long long amount) const;
  // Adds `amount` to the stored balance (a bonus) and returns the balance stored afterwards.
  int Add(long long amount) const;
  // The database the balance lives in.
  ih::Database& database() const;
  // A stored value the balance cannot be read from (text, a fraction, a number beyond the range of an
  // int) reads as 0, and the next reward or payment would write over it. Such a value is kept as text in
  // the stored setting "<name>.unreadable-<time>" and the balance starts again from 0, in one transaction
  // of `settings` (which must share the balance's database); the log says so. True when a value was kept.
  bool KeepUnreadableAside(ih::SettingsStore& settings) const;
  const std::string& name() const { return name_; }

 private:
  Balance(ih::CurrencyStore* currency, ih::SettingsStore* settings, std::string name)
      : currency_(currency), settings_(settings), name_(std::move(name)) {}

  ih::CurrencyStore* currency_;
  ih::SettingsStore* settings_;
  std::string name_;
};

// Keeps the unreadable values of both balances aside, before anything of the run can write over them.
void KeepUnreadableBalancesAside(ih::SettingsStore& settings, ih::CurrencyStore& currency);

}  // namespace game
