/*
 * Gives cash and score one interface: exactly one of the two store pointers is set, and reads,
 * writes and the database lookup go to that store under the balance's name. Add builds on Read and
 * Write, while KeepUnreadableAside saves a value that cannot be parsed before a later write
 * replaces it.
 */
#include "store/Balance.h"

#include <algorithm>
#include <climits>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"
#include "platform/persist/Transaction.h"

namespace game {

Balance Balance::Cash(ih::CurrencyStore& currency) {
  return Balance(&currency, nullptr, "cash");
}

Balance Balance::Score(ih::SettingsStore& settings) {
  return Balance(nullptr, &settings, "TotalScore");
}

int Balance::Read() const {
  return currency_ ? currency_->GetBalance(name_) : settings_->GetInt(name_);
}

bool Balance::Write(long long amount) const {
  // The amount arrives as a long long, so 2147483647 plus a bonus of 100 is stored as 2147483647
  // instead of wrapping to a negative balance.
  const int clamped = static_cast<int>(std::clamp<long long>(amount, INT_MIN, INT_MAX));
  return currency_ ? currency_->SetBalance(name_, clamped) : settings_->SetInt(name_, clamped);
}

int Balance::Add(long long amount) const {
  Write(static_cast<long long>(Read()) + amount);
  // Read back rather than computed, so a clamped or refused write returns what is really stored.
  return Read();
}

ih::Database& Balance::database() const {
  return currency_ ? currency_->database() : settings_->database();
}

bool Balance::KeepUnreadableAside(ih::SettingsStore& settings) const {
  const std::optional<std::string> stored =
      currency_ ? currency_->UnreadableBalance(name_) : settings_->UnreadableInt(name_);
  if (!stored) return false;
  const std::string aside = ih::UnusedTimestampedName(
      name_ + ".unreadable", [&](const std::string& key) { return settings.HasKey(key); });
  ih::Transaction keep(settings.database());
  // The transaction covers only the settings' database, so a balance kept elsewhere is left
  // untouched. The text is stored before the 0 replaces it.
  if (&settings.database() == &database() && settings.SetString(aside, *stored) && Write(0) &&
      keep.Commit()) {
    ih::LogWarning("The balance \"" + name_ + "\" holds " + ih::QuoteKey(*stored) +
                   ", which is not a whole number it can be read from; kept as the stored setting \"" +
                   aside + "\", and the balance starts again from 0");
    return true;
  }
  ih::LogError("The balance \"" + name_ + "\" holds " + ih::QuoteKey(*stored) +
               ", which cannot be read and could not be kept aside; it reads as 0");
  return false;
}

void KeepUnreadableBalancesAside(ih::SettingsStore& settings, ih::CurrencyStore& currency) {
  Balance::Cash(currency).KeepUnreadableAside(settings);
  Balance::Score(settings).KeepUnreadableAside(settings);
}

}  // namespace game
