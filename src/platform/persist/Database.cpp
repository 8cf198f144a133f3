#include "platform/persist/Database.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"

namespace ih {
namespace {

// The value column has no declared type, so each value keeps the storage class it was written with
// (integer, real or text) and readers can tell the types apart.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS currency (name TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL) "
    "WITHOUT ROWID;";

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

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// quick_check reports one problem per row, joined by newlines; a message stays one line.
std::string OneLine(std::string text) {
  constexpr std::size_t kLongest = 300;
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ';';
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file and its companions to "<path>.damaged-<time>[-n]" (keeping the -wal/-shm/-journal
// suffixes so the set can still be opened for a look). Nothing is deleted. A log file that stayed behind
// would be replayed into the fresh store, so the companions go first and any failed rename fails the
// whole move (the main file then stays where it is and is found damaged again next time).
bool MoveAside(const std::string& path, std::string* movedTo, std::string* reason) {
  std::string base = path + ".damaged-" + Timestamp();
  std::string target = base;
  constexpr const char* kSuffixes[] = {"-wal", "-shm", "-journal", ""};
  auto taken = [&](const std::string& name) {
    for (const char* suffix : kSuffixes)
      if (Exists(name + suffix)) return true;
    return false;
  };
  for (int n = 1; taken(target); ++n) target = base + "-" + std::to_string(n);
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
  if (Exists(path) && Inspect(path, &damage) == Verdict::Damaged) {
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
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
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
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(sqlite3_errmsg(db_));
  if (mode != "wal")
    Log("Database: '" + path + "' cannot use write-ahead logging here; using journal " + mode);

  if (sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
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

std::string Database::LastError() const {
  return db_ ? sqlite3_errmsg(db_) : "no database connection";
}

std::string QuoteKey(std::string_view key) {
  constexpr std::size_t kShown = 80;
  std::string text = "'";
  for (char c : key.substr(0, kShown)) text += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  if (key.size() > kShown) text += "...";
  return text + "'";
}

}  // namespace ih
