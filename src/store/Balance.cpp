/*
 * Routes reads and writes to whichever store the factory supplied. The two factories each set
 * exactly one pointer, so a null currency_ means settings_ is valid.
 */
#include "store/Balance.h"

#include <algorithm>
#include <climits>

#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"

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
  const int clamped = static_cast<int>(std::clamp<long long>(amount, INT_MIN, INT_MAX));
  return currency_ ? currency_->SetBalance(name_, clamped) : settings_->SetInt(name_, clamped);
}

int Balance::Add(long long amount) const {
  // Widened before adding, so a sum past INT_MAX reaches Write's clamp instead of overflowing.
  Write(static_cast<long long>(Read()) + amount);
  // Read back, so a refused write returns what is really stored.
  return Read();
}

ih::Database& Balance::database() const {
  return currency_ ? currency_->database() : settings_->database();
}

}  // namespace game
