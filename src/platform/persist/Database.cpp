#include "platform/persist/Database.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace ih {
namespace {

// The value column has no declared type, so each value keeps the storage class it was written with
// (integer, real or text) and readers can tell the types apart. One transaction: a fresh file is set up
// with one commit (one sync) instead of one per table.
constexpr const char* kSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS currency (name TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL) "
    "WITHOUT ROWID;"
    "COMMIT;";

struct QueryText {
  const char* table;
  const char* sql;
};

constexpr std::array<QueryText, static_cast<std::size_t>(Query::Count)> kQueries = {{
    {"settings", "SELECT value FROM settings WHERE key = ?1"},
    {"settings",
     "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
     "excluded.value"},
    {"settings", "DELETE FROM settings WHERE key = ?1"},
    {"currency", "SELECT balance FROM currency WHERE name = ?1"},
    {"currency",
     "INSERT INTO currency (name, balance) VALUES (?1, ?2) ON CONFLICT (name) DO UPDATE SET balance = "
     "excluded.balance"},
}};

// A second instance of the game may hold the file briefly; wait this long before a statement gives up.
constexpr int kBusyTimeoutMs = 2000;

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool IsWrite(Query query) {
  return query == Query::SettingPut || query == Query::SettingDelete || query == Query::CurrencyPut;
}

bool Exists(const std::string& path) {
  return KindOf(path) != PathKind::Missing;
}

// SQLite would block for ever reading a FIFO, follow a link out of the data folder (or create the store
// where a dangling one points), and a device or folder is no store either: anything at the store's names
// that is not a regular file counts as damage, so it is moved aside (the link itself, never its target)
// like a broken file.
bool AllRegularFiles(const std::string& path, std::string* reason) {
  std::string names[] = {path, path + kCompanionSuffixes[0], path + kCompanionSuffixes[1],
                         path + kCompanionSuffixes[2]};
  for (const std::string& name : names) {
    const PathKind kind = KindOf(name);
    if (kind != PathKind::Missing && kind != PathKind::RegularFile) {
      *reason = "'" + name + "' is not a regular file (it is " + DescribeKind(name) + ")";
      return false;
    }
  }
  return true;
}

// SQLite creates files with the process's default mode (usually readable by everyone); settings and
// balances are the player's own. SQLite gives its -wal and -shm files the mode of the main file.
// `created` tells whether the file is new (and so empty).
bool CreateOwnerOnly(const std::string& path, bool* created, std::string* reason) {
  FileError error;
  *created = Exists(path) ? false : static_cast<bool>(CreateNewFile(path, error));
  if (error && error.kind != FileError::Kind::Exists) {
    *reason = error.text;
    return false;
  }
  return true;
}

bool SyncFile(const std::string& path) {
  FileError error;
  FileHandle file = OpenForReading(path, Links::Refuse, error);
  return file ? file.Sync() : error.kind == FileError::Kind::Missing;
}

// One flush of everything a fresh store's set-up wrote, in place of the syncs of each of its steps.
bool SyncFreshStore(const std::string& path) {
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  return SyncFile(path + kCompanionSuffixes[0]) && SyncFile(path) &&
         SyncFolder(folder.empty() ? "." : folder);
}

// quick_check reports one problem per row, joined by newlines; a message stays one line.
std::string OneLine(std::string text) {
  constexpr std::size_t kLongest = 300;
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ';';
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

// Renames the file and its companions to "<path>.damaged-<time>[-n]" (keeping the -wal/-shm/-journal
// suffixes so the set can still be opened for a look). Nothing is deleted. A log file that stayed behind
// would be replayed into the fresh store, so the companions go first and any failed rename fails the
// whole move (the main file then stays where it is and is found damaged again next time).
bool MoveAside(const std::string& path, std::string* movedTo, std::string* reason) {
  const char* kSuffixes[] = {kCompanionSuffixes[0], kCompanionSuffixes[1], kCompanionSuffixes[2], ""};
  const std::string target = UnusedTimestampedName(path + ".damaged", [&](const std::string& name) {
    for (const char* suffix : kSuffixes)
      if (Exists(name + suffix)) return true;
    return false;
  });
  for (const char* suffix : kSuffixes) {
    std::string from = path + suffix;
    if (!Exists(from)) continue;
    if (std::rename(from.c_str(), (target + suffix).c_str()) != 0) {
      *reason = "cannot rename '" + from + "': " + std::strerror(errno);
      return false;
    }
  }
  *movedTo = target;
  return true;
}

}  // namespace

Statement::~Statement() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool Statement::BindText(int index, std::string_view text) {
  return stmt_ &&
         sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

bool Statement::BindInt(int index, std::int64_t value) {
  return stmt_ && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
}

bool Statement::BindDouble(int index, double value) {
  return stmt_ && sqlite3_bind_double(stmt_, index, value) == SQLITE_OK;
}

int Statement::Step() {
  return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

std::string Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}

Database::Database(const std::string& folder) {
  if (folder.empty()) {
    OpenMemory();
    return;
  }
  std::string path = folder + "/" + kFileName;
  std::string damage;
  if (Exists(path) && (!AllRegularFiles(path, &damage) || Inspect(path, &damage) == Verdict::Damaged)) {
    std::string movedTo, moveFailure;
    if (!MoveAside(path, &movedTo, &moveFailure)) {
      Log("Database: '" + path + "' is damaged (" + damage + ") and could not be moved aside (" +
          moveFailure + "); settings and balances are kept in memory for this run");
      OpenMemory();
      return;
    }
    std::string freshFailure;
    if (!OpenFile(path, &freshFailure)) {
      Log("Database: '" + path + "' is damaged (" + damage + "); moved it aside to '" + movedTo +
          "', but a fresh store cannot be opened (" + freshFailure +
          "); settings and balances are kept in memory for this run");
      OpenMemory();
      return;
    }
    Log("Database: '" + path + "' is damaged (" + damage + "); moved it aside to '" + movedTo +
        "' and started a fresh store");
    return;
  }
  // Anything else (a read-only folder, a lock held too long, a missing folder) is not damage: the file, if
  // any, is left exactly as it is.
  std::string failure;
  if (!OpenFile(path, &failure)) {
    Log("Database: cannot open '" + path + "' (" + failure +
        "); settings and balances are kept in memory for this run");
    OpenMemory();
  }
}

Database::~Database() {
  Close();
}

// Looks through a read-only connection, so a damaged file and its companions are kept exactly as found
// (a writable connection would already rewrite the header or drop a stale -wal file on closing).
Database::Verdict Database::Inspect(const std::string& path, std::string* reason) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  Verdict verdict = Verdict::Healthy;
  auto judge = [&](int code, std::string text) {
    verdict = IsDamage(code) ? Verdict::Damaged : Verdict::Unknown;
    *reason = std::move(text);
  };
  if (rc != SQLITE_OK) {
    judge(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return verdict;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db, 1);

  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    judge(sqlite3_errcode(db), sqlite3_errmsg(db));
  } else if (std::string check = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)); check != "ok") {
    judge(SQLITE_CORRUPT, "integrity check: " + OneLine(check));
  }
  sqlite3_finalize(stmt);

  // A table of ours with another shape (or an index or view by its name) is as unusable as a broken file.
  // Missing tables are fine: they are made when the store opens.
  for (const QueryText& query : kQueries) {
    if (verdict != Verdict::Healthy) break;
    rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = ?1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) sqlite3_bind_text(stmt, 1, query.table, -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string type = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      judge(sqlite3_errcode(db), sqlite3_errmsg(db));
    } else if (rc == SQLITE_ROW && type != "table") {
      judge(SQLITE_CORRUPT, std::string("schema unusable: '") + query.table + "' is a " + type);
    } else if (rc == SQLITE_ROW) {
      rc = sqlite3_prepare_v2(db, query.sql, -1, &stmt, nullptr);
      if (rc != SQLITE_OK) judge(SQLITE_CORRUPT, std::string("schema unusable: ") + sqlite3_errmsg(db));
      sqlite3_finalize(stmt);
    }
  }
  sqlite3_close_v2(db);
  return verdict;
}

bool Database::OpenFile(const std::string& path, std::string* reason) {
  bool fresh = false;
  if (!CreateOwnerOnly(path, &fresh, reason)) return false;
  int rc = sqlite3_open_v2(path.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  auto fail = [&](std::string text) {
    *reason = std::move(text);
    Close();
    return false;
  };
  if (rc != SQLITE_OK) return fail(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  if (sqlite3_db_readonly(db_, "main") == 1) return fail("the file is read-only");
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);

  // WAL keeps readers and the writer apart and makes each commit one append. FULL syncs the log on every
  // commit: the game writes only on player actions (a purchase, a finished level), so the cost of one fsync
  // there is small next to losing a purchase to a power cut, which NORMAL allows.
  // A fresh file holds nothing yet: its set-up (switching to WAL, making the tables, each a commit of its
  // own) runs unsynced and is flushed once at the end. A crash before that leaves a file with no data,
  // which opens as new or is found damaged and moved aside.
  sqlite3_stmt* stmt = nullptr;
  if (fresh && sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail(sqlite3_errmsg(db_));
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(sqlite3_errmsg(db_));
  if (mode != "wal")
    Log("Database: '" + path + "' cannot use write-ahead logging here; using journal " + mode);

  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db_));
  if (fresh && !SyncFreshStore(path))
    return fail(std::string("cannot flush the new file: ") + std::strerror(errno));
  if (sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail(sqlite3_errmsg(db_));
  std::string prepareFailure;
  if (!Prepare(&prepareFailure)) return fail(prepareFailure);
  path_ = path;
  return true;
}

void Database::OpenMemory() {
  path_.clear();
  std::string failure;
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !Prepare(&failure)) {
    // Only when memory itself runs out; every store call then fails with a message instead of crashing.
    Log("Database: cannot open an in-memory store: " + (failure.empty() ? LastError() : failure));
    Close();
  }
}

bool Database::Prepare(std::string* reason) {
  for (std::size_t i = 0; i < kQueries.size(); ++i) {
    if (sqlite3_prepare_v3(db_, kQueries[i].sql, -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) !=
        SQLITE_OK) {
      *reason = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

void Database::Close() {
  for (sqlite3_stmt*& stmt : statements_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

Statement Database::Use(Query query) {
  if (failed_ && IsWrite(query)) return Statement(nullptr);
  return Statement(statements_[static_cast<std::size_t>(query)]);
}

void Database::WriteFailed() {
  if (scopes_ > 0) Fail("a write in it failed");
}

std::string Database::LastError() const {
  if (failed_) return "part of a transaction that failed (" + failure_ + ")";
  return db_ ? sqlite3_errmsg(db_) : "no database connection";
}

void Database::BeginScope() {
  if (scopes_++ > 0) return;
  failed_ = false;
  failure_.clear();
  // IMMEDIATE takes the write lock now (waiting for another instance as every write does), so no write
  // inside the scope can fail later for want of it.
  if (!db_ || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    Fail("cannot begin: " + LastError());
}

bool Database::EndScope(bool commit) {
  if (scopes_ == 0) return false;
  if (!commit) Fail("its scope ended without a commit");
  if (--scopes_ > 0) return !failed_;
  if (!failed_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  if (!failed_) Fail("cannot commit: " + LastError());
  // Some errors (a full disk, an I/O error) have rolled back already.
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  Log("Database: a transaction was rolled back (" + failure_ + "); none of its writes were stored");
  failed_ = false;
  return false;
}

void Database::Fail(std::string reason) {
  if (failed_) return;
  failed_ = true;
  failure_ = std::move(reason);
}

std::string QuoteKey(std::string_view key) {
  constexpr std::size_t kShown = 80;
  std::string text = "'";
  for (char c : key.substr(0, kShown)) text += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  if (key.size() > kShown) text += "...";
  return text + "'";
}

}  // namespace ih
