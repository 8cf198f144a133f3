// The game's one SQLite store file ("ironhowl.db" in the saved-data folder), shared by the settings and
// currency stores. Opening never stops the game: a damaged file (or anything that is not a regular file: a
// FIFO, a folder, a link, which is never followed) is moved aside and a fresh one made, and when no file can
// be used at all the store lives in memory for the run. A new file is readable by its owner only.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ih {

// The statements the stores run. All are prepared when the database opens, which also proves the tables
// have the shape the stores need.
enum class Query { SettingGet, SettingPut, SettingDelete, CurrencyGet, CurrencyPut, Count };

class Transaction;

// One use of a cached statement: parameters are bound for this use only, and the statement is reset and
// unbound when the use ends.
class Statement {
 public:
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Texts are bound with their length and without copying: the caller's text must outlive the use.
  bool BindText(int index, std::string_view text);
  bool BindInt(int index, std::int64_t value);
  bool BindDouble(int index, double value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();

  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
  std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string ColumnText(int column) const;

 private:
  sqlite3_stmt* stmt_;
};

class Database {
 public:
  static constexpr const char* kFileName = "ironhowl.db";

  // Opens <folder>/ironhowl.db. An empty folder gives a store that lives in memory only (tests, tools).
  explicit Database(const std::string& folder);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // For the stores: one use of a prepared statement (the statements are fixed; values are only bound).
  // Inside a transaction that has already failed, writing statements are not run.
  Statement Use(Query query);
  // For the stores: a write was refused or failed. Inside a transaction this fails the whole of it.
  void WriteFailed();
  // The last error of the connection, for messages.
  std::string LastError() const;

  // The file in use; empty when the store lives in memory.
  const std::string& Path() const { return path_; }
  bool InMemory() const { return path_.empty(); }

 private:
  enum class Verdict { Healthy, Damaged, Unknown };
  static Verdict Inspect(const std::string& path, std::string* reason);
  bool OpenFile(const std::string& path, std::string* reason);
  void OpenMemory();
  bool Prepare(std::string* reason);
  void Close();

  friend class Transaction;
  void BeginScope();
  // Ends one scope; the outermost commits when every scope was committed and nothing failed, and rolls
  // back otherwise. True when the writes are (or, for an inner scope, can still be) stored.
  bool EndScope(bool commit);
  void Fail(std::string reason);

  sqlite3* db_ = nullptr;
  int scopes_ = 0;
  bool failed_ = false;
  std::string failure_;
  std::string path_;
  std::array<sqlite3_stmt*, static_cast<std::size_t>(Query::Count)> statements_{};
};

// Text to refer to a stored key in messages: quoted, shortened, control characters shown as '?'.
std::string QuoteKey(std::string_view key);

}  // namespace ih
