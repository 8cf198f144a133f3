/*
 * Keeps typed values by key in the settings table of a shared Database, relying on the storage
 * class SQLite records with each value to tell integers, floats and text apart. Reads go through
 * Lookup, which finds the row and leaves it to a small function from the caller to accept or
 * reject its type. The setters go through Put, which differs per type only in how the value is
 * bound. A refused or failed write or delete ends in Refused, so a surrounding transaction fails
 * as a whole.
 */
#include "platform/persist/SettingsStore.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace ih {
namespace {

bool ValidKey(std::string_view key, const char* operation) {
  if (key.find('\0') == std::string_view::npos) return true;
  Log(std::string("SettingsStore: ") + operation + ": key " + QuoteKey(key) +
      " contains a NUL character, ignored");
  return false;
}

// Runs the lookup of one key and hands the row to `read`, which returns the value or the default.
template <class T, class Read>
T Lookup(Database& database, std::string_view key, T defaultValue, Read read) {
  if (!ValidKey(key, "read")) return defaultValue;
  Statement query = database.Use(Query::SettingGet);
  if (!query.BindText(1, key)) return defaultValue;
  int rc = query.Step();
  // The row is valid only while `query` lives, since its destructor resets the statement, so
  // `read` has to return a value of its own and no view into the row.
  if (rc == SQLITE_ROW) return read(query);
  if (rc != SQLITE_DONE) Log("SettingsStore: cannot read key " + QuoteKey(key) + ": " + database.LastError());
  return defaultValue;
}

}  // namespace

SettingsStore::SettingsStore(std::shared_ptr<Database> database) : database_(std::move(database)) {}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
  return Lookup(*database_, key, defaultValue, [&](const Statement& row) {
    if (row.ColumnType(0) != SQLITE_INTEGER) return defaultValue;
    std::int64_t value = row.ColumnInt(0);
    // Compared at 64 bits, before the cast: 2147483647 is returned, while 2147483648 gives the
    // default.
    bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : defaultValue;
  });
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
  return Lookup(*database_, key, defaultValue, [&](const Statement& row) {
    int type = row.ColumnType(0);
    if (type == SQLITE_FLOAT) return static_cast<float>(row.ColumnDouble(0));
    // Large integers are rounded to the nearest float: 16777217 comes back as 16777216.
    if (type == SQLITE_INTEGER) return static_cast<float>(row.ColumnInt(0));
    return defaultValue;
  });
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Lookup(*database_, key, std::string(defaultValue), [&](const Statement& row) {
    return row.ColumnType(0) == SQLITE_TEXT ? row.ColumnText(0) : std::string(defaultValue);
  });
}

std::optional<std::string> SettingsStore::GetAsText(std::string_view key) {
  return Lookup(*database_, key, std::optional<std::string>(), [](const Statement& row) {
    switch (row.ColumnType(0)) {
      case SQLITE_INTEGER:
        return std::optional<std::string>(std::to_string(row.ColumnInt(0)));
      case SQLITE_FLOAT:
        // SetFloat widens its float to a double for storage; narrowing it again gives back the
        // same float, without the extra digits of the double (0.1f is held as about
        // 0.10000000149).
        return std::optional<std::string>(FormatNumber(static_cast<float>(row.ColumnDouble(0))));
      case SQLITE_TEXT:
        return std::optional<std::string>(row.ColumnText(0));
      default:
        return std::optional<std::string>();
    }
  });
}

std::optional<std::string> SettingsStore::UnreadableInt(std::string_view key) {
  return Lookup(*database_, key, std::optional<std::string>(), [](const Statement& row) {
    // The type is tested first because reading a column as another type may convert it; && leaves
    // text and fractions untouched until ColumnText reads them.
    const bool fits = row.ColumnType(0) == SQLITE_INTEGER &&
                      row.ColumnInt(0) >= std::numeric_limits<int>::min() &&
                      row.ColumnInt(0) <= std::numeric_limits<int>::max();
    return fits ? std::optional<std::string>() : std::optional<std::string>(row.ColumnText(0));
  });
}

bool SettingsStore::Refused() {
  database_->WriteFailed();
  return false;
}

template <class Bind>
bool SettingsStore::Put(std::string_view key, Bind bind) {
  // A bad key fails the surrounding transaction too, although no statement was run for it.
  if (!ValidKey(key, "write")) return Refused();
  Statement query = database_->Use(Query::SettingPut);
  // Parameter 1 is the key and `bind` fills parameter 2. The chain stops at the first failure; in
  // a transaction that has already failed, Use gives an empty Statement, so BindText returns false
  // and nothing is written.
  if (query.BindText(1, key) && bind(query) && query.Step() == SQLITE_DONE) return true;
  Log("SettingsStore: cannot store key " + QuoteKey(key) + ": " + database_->LastError());
  return Refused();
}

bool SettingsStore::SetInt(std::string_view key, int value) {
  return Put(key, [&](Statement& q) { return q.BindInt(2, value); });
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
  // SQLite would store NaN as NULL, which reads back as "no value": refuse it instead of losing the key.
  if (std::isnan(value)) {
    Log("SettingsStore: SetFloat: key " + QuoteKey(key) + ": value is not a number, not stored");
    return Refused();
  }
  return Put(key, [&](Statement& q) { return q.BindDouble(2, value); });
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return Put(key, [&](Statement& q) { return q.BindText(2, value); });
}

bool SettingsStore::HasKey(std::string_view key) {
  // The value is not looked at, so a key counts whatever type it holds; a failed read is logged
  // and gives false, like a missing key.
  return Lookup(*database_, key, false, [](const Statement&) { return true; });
}

bool SettingsStore::DeleteKey(std::string_view key) {
  if (!ValidKey(key, "delete")) return Refused();
  Statement query = database_->Use(Query::SettingDelete);
  // Deleting a key that is not there also ends in SQLITE_DONE, so it counts as success.
  if (query.BindText(1, key) && query.Step() == SQLITE_DONE) return true;
  Log("SettingsStore: cannot delete key " + QuoteKey(key) + ": " + database_->LastError());
  return Refused();
}

}  // namespace ih
