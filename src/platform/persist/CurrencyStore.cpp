/*
 * Keeps named whole-number balances by running the prepared currency statements of a shared
 * Database. The two readers split one lookup between them: GetBalance gives 0 for a stored value
 * that is no 32-bit integer, and UnreadableBalance returns that same value as text, so a caller
 * can tell it from a real 0. A write that is refused or fails is also reported to the Database,
 * which then fails the open transaction, if there is one.
 */
#include "platform/persist/CurrencyStore.h"

#include <limits>

#include "platform/core/Log.h"

namespace ih {
namespace {

bool ValidName(std::string_view name) {
  if (name.find('\0') == std::string_view::npos) return true;
  Log("CurrencyStore: currency name " + QuoteKey(name) + " contains a NUL character, ignored");
  return false;
}

bool FitsInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

CurrencyStore::CurrencyStore(std::shared_ptr<Database> database) : database_(std::move(database)) {}

int CurrencyStore::GetBalance(std::string_view currencyName) {
  if (!ValidName(currencyName)) return 0;
  Statement query = database_->Use(Query::CurrencyGet);
  if (!query.BindText(1, currencyName)) return 0;
  int rc = query.Step();
  if (rc == SQLITE_ROW) {
    // The type is asked first: reading the value may convert it.
    bool whole = query.ColumnType(0) == SQLITE_INTEGER;
    // Read at 64 bits so that the range check sees the real number: 3000000000 is rejected by
    // FitsInt and logged instead of being cut down to a wrong int.
    std::int64_t balance = whole ? query.ColumnInt(0) : 0;
    if (whole && FitsInt(balance)) return static_cast<int>(balance);
    Log("CurrencyStore: balance of " + QuoteKey(currencyName) + " is not a 32-bit whole number, read as 0");
  } else if (rc != SQLITE_DONE) {
    Log("CurrencyStore: cannot read balance of " + QuoteKey(currencyName) + ": " + database_->LastError());
  }
  return 0;
}

std::optional<std::string> CurrencyStore::UnreadableBalance(std::string_view currencyName) {
  if (!ValidName(currencyName)) return std::nullopt;
  Statement query = database_->Use(Query::CurrencyGet);
  if (!query.BindText(1, currencyName) || query.Step() != SQLITE_ROW) return std::nullopt;
  if (query.ColumnType(0) == SQLITE_INTEGER && FitsInt(query.ColumnInt(0))) return std::nullopt;
  return query.ColumnText(0);
}

bool CurrencyStore::SetBalance(std::string_view currencyName, int value) {
  if (ValidName(currencyName)) {
    Statement query = database_->Use(Query::CurrencyPut);
    if (query.BindText(1, currencyName) && query.BindInt(2, value) && query.Step() == SQLITE_DONE)
      return true;
    // Logged before WriteFailed, which may mark the transaction as failed; from then on LastError
    // gives that reason instead of SQLite's own message.
    Log("CurrencyStore: cannot store balance of " + QuoteKey(currencyName) + ": " + database_->LastError());
  }
  database_->WriteFailed();
  return false;
}

}  // namespace ih
