// Stored settings: int, float and text values by key, kept across runs. Every write is committed when it
// is made, unless a Transaction (Transaction.h) groups it with others. Main loop only.
//
// A key holds one value of one type; writing another type replaces it. Reading with another type:
// an int read as float converts; everything else (a float read as int, text read as a number, a number
// read as text) gives the default, as does an int outside the 32-bit range.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/persist/Database.h"

namespace ih {

class SettingsStore {
 public:
  explicit SettingsStore(std::shared_ptr<Database> database);

  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // Setters return false (with a message) when nothing was stored; the earlier value then stays.
  // Keys may not contain NUL characters; a float must be a number (infinities are kept, NaN is refused).
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  // The stored value whatever its kind, written as text (integers in decimal); nothing for a missing key.
  std::optional<std::string> GetAsText(std::string_view key);
  // The stored value as text when it is something GetInt cannot read (text, a fraction, an integer beyond
  // 32 bits); nothing when the key is missing or holds an int.
  std::optional<std::string> UnreadableInt(std::string_view key);

  bool HasKey(std::string_view key);
  bool DeleteKey(std::string_view key);

  // The database the values live in, shared with the currency store: for a Transaction over both.
  Database& database() { return *database_; }

 private:
  // A write that did not happen: returns false, and fails the transaction it was part of.
  bool Refused();
  template <class Bind>
  bool Put(std::string_view key, Bind bind);

  std::shared_ptr<Database> database_;
};

}  // namespace ih
